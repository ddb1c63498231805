#pragma once
// The "Windows folder" and file checks, as the product's dialogs use them.

#include <QString>

namespace nv::shell {

// The file this code was loaded from: libnarravox.so inside a wrapper process, the
// executable when linked statically (tests, tools). Empty when it cannot be told.
QString ModuleFile();

// Our data dir, where "msagent/chars" holds the installed characters: $NARRAVOX_WINDOWS_DIR
// when set, else <folder of the library or program holding this code>/../share/narravox.
// No trailing slash.
QString GetWindowsFolder();

// True when the path names a file that can be opened for reading (not a folder).
bool FileExists(const QString& path);

} // namespace nv::shell
