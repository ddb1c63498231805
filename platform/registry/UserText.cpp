/*
 * Reads and writes text settings under HKEY_CURRENT_USER, opening and closing a key for each call
 * so that no handle outlives it. A read falls back to the caller's default on any failure, and a
 * write creates the key path first.
 */
#include "registry/registry.h"

namespace nv::registry {

QString RegReadString(const QString& keyPath, const QString& valueName,
                      const QString& defaultText) {
    HKEY key = nullptr;
    // The result code is not checked: on failure key stays null, so the query below fails with
    // ERROR_INVALID_HANDLE and the default is returned.
    RegOpenKeyEx(HKEY_CURRENT_USER, keyPath, KEY_QUERY_VALUE, &key);
    QString data;
    std::uint32_t type = 0;
    const LONG rc = RegQueryValueEx(key, valueName, &type, &data);
    RegCloseKey(key);
    // Byte lists kept from an imported branch are no settings.
    if (rc != ERROR_SUCCESS || data.size() > kMaxReadableChars ||
        (type != REG_SZ && type != REG_DWORD))
        return defaultText;
    // A present but empty value is returned as an empty, non-null text rather than as a null
    // QString.
    return data.isNull() ? QString(QLatin1String("")) : data;
}

LONG RegWriteString(const QString& keyPath, const QString& valueName, const QString& text) {
    HKEY key = nullptr;
    LONG rc = RegCreateKeyEx(HKEY_CURRENT_USER, keyPath, KEY_SET_VALUE, &key);
    if (rc == ERROR_SUCCESS)
        rc = RegSetValueEx(key, valueName, REG_SZ, text);
    RegCloseKey(key);
    return rc;
}

} // namespace nv::registry
