#pragma once
// The settings store: every stored property reads or writes one text value under
// HKEY_CURRENT_USER at the moment it is used; nothing is cached. Texts are Unicode.

#include "registry/registry.h"

#include <narravox/com.h>

#include <QString>

#include <cstdint>

namespace nv::settings {

// The library's key and the key of the predecessor products (read by the import).
inline const QString kSettingsKey = QStringLiteral("Software\\Tessaline\\Narravox\\Settings");
inline const QString kOldSettingsKey =
    QStringLiteral("Software\\Tessaline\\Add-Ins\\Lectorix\\Settings");
inline const QString kOldSettingsParentKey =
    QStringLiteral("Software\\Tessaline\\Add-Ins\\Lectorix");

// The longest stored text a read gives back; a longer one reads as the default.
inline constexpr int kMaxReadableChars = registry::kMaxReadableChars;

// Stores the text (registry::RegWriteString). Unlike the silent write of old, a failed
// write is reported (the old value stays in place): S_OK, or an error the property passes
// on to its caller, with the setting, the file and the reason as its description.
HRESULT writeStoredText(const QString& keyPath, const QString& valueName, const QString& text);

// Deletes the value; S_OK also when it was not there.
HRESULT RegDeleteStoredValue(const QString& keyPath, const QString& valueName);

// A stored number of the settings key: the text converted with the usual text-to-number
// conversion into `width` (VT_I2 or VT_I4), given back widened; "-1" when not stored.
// VB_E_TYPEMISMATCH for a text that is no number, VB_E_OVERFLOW when it does not fit.
HRESULT readStoredNumber(const QString& valueName, VARTYPE width, std::int32_t* value);

} // namespace nv::settings
