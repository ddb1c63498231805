#include "com/RegistryPaths.h"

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

} // namespace

QString readDefaultValue(const QString& key) {
    // As COM merges the machine's classes with the user's: the user's own key wins.
    const QString user = readDefaultValueOf(nv::registry::HKEY_CURRENT_USER, key);
    return user.isNull() ? readDefaultValueOf(nv::registry::HKEY_LOCAL_MACHINE, key) : user;
}

} // namespace nv::com
