#pragma once
// Where classes are registered: HKEY_CURRENT_USER\Software\Classes.

#include <narravox/com.h>

#include <QString>

namespace nv::com {

QString classesKey();
// "Software\Classes\CLSID\{...}".
QString classKey(const CLSID& clsid);
// The default ("") value of a key below HKEY_CURRENT_USER; a null QString when absent.
QString readDefaultValue(const QString& key);

} // namespace nv::com
