#include "registry/registry.h"

namespace nv::registry {

QString RegReadUserText(const QString& keyPath, const QString& valueName,
                        const QString& defaultText, int maxChars) {
    HKEY key = nullptr;
    RegOpenKeyEx(HKEY_CURRENT_USER, keyPath, KEY_QUERY_VALUE, &key);
    QString data;
    std::uint32_t type = 0;
    const LONG rc = RegQueryValueEx(key, valueName, &type, &data);
    RegCloseKey(key);
    // Byte lists kept from an imported branch are no settings.
    if (rc != ERROR_SUCCESS || data.size() > maxChars || (type != REG_SZ && type != REG_DWORD))
        return defaultText;
    return data.isNull() ? QString(QLatin1String("")) : data;
}

} // namespace nv::registry
