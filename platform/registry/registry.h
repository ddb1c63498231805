#pragma once
// The registry contract the product relies on: HKEY_CURRENT_USER (read-write) and
// HKEY_LOCAL_MACHINE (read-only), keys with subkeys and named text values.
// Every call reads the store afresh; every write replaces the store file atomically
// under a lock. Key names compare without regard to case and keep the case they were
// first written with. Paths use backslashes, as on Windows ("Software\\Tessaline\\...").
// Texts are Unicode throughout (no ANSI code page).

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace nv::registry {

using LONG = std::int32_t;

// Win32 error codes, returned as on Windows.
inline constexpr LONG ERROR_SUCCESS = 0;
inline constexpr LONG ERROR_FILE_NOT_FOUND = 2;
inline constexpr LONG ERROR_ACCESS_DENIED = 5;
inline constexpr LONG ERROR_INVALID_HANDLE = 6;
inline constexpr LONG ERROR_INVALID_DATA = 13;
inline constexpr LONG ERROR_WRITE_FAULT = 29;
inline constexpr LONG ERROR_INVALID_PARAMETER = 87;
inline constexpr LONG ERROR_MORE_DATA = 234;
inline constexpr LONG ERROR_NOT_SUPPORTED = 50;
inline constexpr LONG ERROR_BADDB = 1009;       // the store file is damaged; it is left untouched
inline constexpr LONG ERROR_KEY_DELETED = 1018; // the key of an open handle was deleted

inline constexpr std::uint32_t REG_SZ = 1;
inline constexpr std::uint32_t REG_DWORD = 4;

inline constexpr std::uint32_t KEY_QUERY_VALUE = 0x0001;
inline constexpr std::uint32_t KEY_SET_VALUE = 0x0002;
inline constexpr std::uint32_t KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr std::uint32_t KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr std::uint32_t KEY_NOTIFY = 0x0010;
inline constexpr std::uint32_t KEY_CREATE_LINK = 0x0020;
inline constexpr std::uint32_t KEY_READ = 0x20019;
inline constexpr std::uint32_t KEY_WRITE = 0x20006;
inline constexpr std::uint32_t KEY_ALL_ACCESS = 0xF003F;

struct KeyHandle;
using HKEY = KeyHandle*;
inline HKEY const HKEY_CURRENT_USER = reinterpret_cast<HKEY>(std::uintptr_t{0x80000001});
inline HKEY const HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(std::uintptr_t{0x80000002});

// Opens an existing key. *result is set to nullptr on failure.
LONG RegOpenKeyEx(HKEY root, const QString& subKey, std::uint32_t samDesired, HKEY* result);
// Opens a key, creating it and every missing parent (ERROR_ACCESS_DENIED under HKLM).
LONG RegCreateKeyEx(HKEY root, const QString& subKey, std::uint32_t samDesired, HKEY* result,
                    bool* created = nullptr);
// Reads a value. REG_DWORD values come back as their decimal text with *type REG_DWORD.
// A null handle gives ERROR_INVALID_HANDLE.
LONG RegQueryValueEx(HKEY key, const QString& name, std::uint32_t* type, QString* data);
// Writes a value (REG_SZ, or REG_DWORD given as decimal text).
LONG RegSetValueEx(HKEY key, const QString& name, std::uint32_t type, const QString& data);
LONG RegDeleteValue(HKEY key, const QString& name);
// Deletes a key that has no subkeys.
LONG RegDeleteKey(HKEY root, const QString& subKey);
// Deletes a key with all its subkeys and values.
LONG RegDeleteTree(HKEY root, const QString& subKey);
LONG RegEnumKeys(HKEY key, QStringList* names);
LONG RegEnumValues(HKEY key, QStringList* names);
// Closing a null handle or a predefined root is harmless.
LONG RegCloseKey(HKEY key);

// Lets this process change HKEY_LOCAL_MACHINE (an installer registering classes for every
// user); without it, as by default, every change there is ERROR_ACCESS_DENIED, so nothing
// writes the machine's store by accident. The file's permissions still decide.
void RegAllowMachineWrites(bool allow);

// A sentence for an error code, for messages of tools and tests.
QString RegErrorText(LONG code);

// Where a root's store file lives: HKEY_CURRENT_USER in
// $XDG_CONFIG_HOME/narravox/user.reg (default ~/.config/narravox/user.reg),
// HKEY_LOCAL_MACHINE in $NARRAVOX_SYSTEM_CONFIG_DIR/machine.reg (default
// /etc/narravox/machine.reg). Empty for anything but those two roots.
QString RegStoreFile(HKEY root);

// The owner of the HKEY_CURRENT_USER store file when it is not the effective user (a root
// shell that kept a user's XDG_CONFIG_HOME, `sudo -E`), else -1 (also when it is missing).
// That user could have put any library there for this process to load.
qint64 RegUserStoreForeignOwner();

// The key and everything below it as .reg text (UTF-8, "Windows Registry Editor
// Version 5.00" first, one section per key in name order).
LONG RegExportKey(HKEY root, const QString& subKey, QByteArray* text);

// Applies .reg text (UTF-8, or UTF-16 with BOM) to HKEY_CURRENT_USER in one atomic
// write: all of it or, on any error, nothing. *message then names sourceName, the line
// and the reason (ERROR_INVALID_DATA bad text, ERROR_NOT_SUPPORTED hex values,
// ERROR_ACCESS_DENIED keys of HKEY_LOCAL_MACHINE).
LONG RegImportText(const QByteArray& text, const QString& sourceName, QString* message);

// How many bytes importing the .reg text would add to the HKEY_CURRENT_USER store file (less
// than zero when it would shrink it), so that a tool can ask before an import makes every
// later read and write slow. ERROR_INVALID_DATA when the text cannot be read, the store's
// error when the store cannot.
LONG RegImportGrowth(const QByteArray& text, qint64* bytes);

// The keys under HKEY_CURRENT_USER\Software\Classes that .reg text would change or
// delete, in the order of the text: those keys decide which code programs load. Empty
// when there are none or the text cannot be read.
QStringList RegClassKeysIn(const QByteArray& text);

// Mends a damaged store file: copies it to a backup beside it, then rewrites it with
// every key and value still readable. *report says what was done.
LONG RegRepairStore(HKEY root, QString* report);

// Why a root's store file cannot be read: "<file>: line N: reason", empty when it reads
// (or does not exist yet). Programs name it with the way to mend it.
QString RegStoreDamage(HKEY root);

// Text settings of HKEY_CURRENT_USER, as the library and the console keep theirs.
// The longest stored text a read gives back; a longer one reads as the default.
inline constexpr int kMaxReadableChars = 254;
// The value's text, or defaultText when the key or value is missing, the store cannot be
// read, the text is longer than kMaxReadableChars, or the value is no text or number.
QString RegReadString(const QString& keyPath, const QString& valueName, const QString& defaultText);
// Stores the text as REG_SZ, creating the key and its parents: ERROR_SUCCESS, or the error
// (ERROR_BADDB for a damaged store, ERROR_ACCESS_DENIED, ...) with the old value in place.
LONG RegWriteString(const QString& keyPath, const QString& valueName, const QString& text);

} // namespace nv::registry
