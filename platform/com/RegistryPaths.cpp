#include "com/RegistryPaths.h"

#include "diagnostics/Log.h"
#include "registry/registry.h"

namespace nv::com {

QString classesKey() {
    return QStringLiteral("Software\\Classes");
}

QString classKey(const CLSID& clsid) {
    OLECHAR text[NV_GUID_STRING_CHARS];
    StringFromGUID2(clsid, text, NV_GUID_STRING_CHARS);
    return classesKey() + QStringLiteral("\\CLSID\\") + QString::fromUtf16(text);
}

namespace {

QString readDefaultValueOf(nv::registry::HKEY root, const QString& key) {
    using namespace nv::registry;
    HKEY handle = nullptr;
    if (RegOpenKeyEx(root, key, KEY_QUERY_VALUE, &handle) != ERROR_SUCCESS)
        return {};
    QString data;
    std::uint32_t type = 0;
    const LONG rc = RegQueryValueEx(handle, QString(), &type, &data);
    RegCloseKey(handle);
    if (rc != ERROR_SUCCESS)
        return {};
    if (data.isNull())
        data = QLatin1String(""); // present but empty is not absent
    return data;
}

// Whether the user's store may name code for this process: not when it belongs to another
// user (root with a user's XDG_CONFIG_HOME), who could have put any library in it.
bool userClassesTrusted() {
    const qint64 owner = nv::registry::RegUserStoreForeignOwner();
    if (owner < 0)
        return true;
    qCWarning(nv::diagnostics::registry).noquote()
        << QStringLiteral("narravox registry: %1 belongs to user %2, not to this process's "
                          "user: its classes are ignored, only the machine's are used")
               .arg(nv::registry::RegStoreFile(nv::registry::HKEY_CURRENT_USER))
               .arg(owner);
    return false;
}

} // namespace

QString readDefaultValue(const QString& key) {
    // As COM merges the machine's classes with the user's: the user's own key wins.
    if (!userClassesTrusted())
        return readDefaultValueOf(nv::registry::HKEY_LOCAL_MACHINE, key);
    const QString user = readDefaultValueOf(nv::registry::HKEY_CURRENT_USER, key);
    return user.isNull() ? readDefaultValueOf(nv::registry::HKEY_LOCAL_MACHINE, key) : user;
}

} // namespace nv::com
