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

QString readDefaultValue(const QString& key) {
    using namespace nv::reg;
    HKEY handle = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, key, KEY_QUERY_VALUE, &handle) != ERROR_SUCCESS)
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

} // namespace nv::com
