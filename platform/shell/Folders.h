#pragma once
// The "Windows folder" and file checks, as the product's dialogs use them.

#include <QString>

namespace nv::shell {

// The file this code was loaded from: libnarravox.so inside a wrapper process, the
// executable when linked statically (tests, tools). Empty when it cannot be told.
QString ModuleFile();

// Our installed data (share/narravox below the prefix, or in the build tree), found from
// the file holding this code: ../share/narravox beside a program's or the build tree's
// folder, or the path from the component's private library folder that the build
// computed. The first of these that exists; the first when none does. No trailing slash.
QString DataFolder();

// The "Windows folder", where "msagent/chars" holds the installed characters:
// $NARRAVOX_WINDOWS_DIR when set, else DataFolder(). No trailing slash.
QString GetWindowsFolder();

// True when the path names a file that can be opened for reading (not a folder).
bool FileExists(const QString& path);

} // namespace nv::shell
