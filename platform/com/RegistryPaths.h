#pragma once
// Where classes are registered: Software\Classes of HKEY_CURRENT_USER, else of
// HKEY_LOCAL_MACHINE.

#include <narravox/com.h>

#include <QString>

namespace nv::com {

QString classesKey();
// "Software\Classes\CLSID\{...}".
QString classKey(const CLSID& clsid);
// The default ("") value of a key below HKEY_CURRENT_USER or, when the user has no such
// value, below HKEY_LOCAL_MACHINE; a null QString when absent from both.
QString readDefaultValue(const QString& key);

} // namespace nv::com
