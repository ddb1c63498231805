#pragma once
// Where the system information program is. The machine's registry may name it, as it did
// on the original platform; otherwise the desktop's own program is looked for on PATH.

#include <QString>
#include <QStringList>

namespace nv::shell {

// The well-known system information programs, in the order they are looked for.
QStringList systemInfoProgramNames();

// The program to start: the HKLM "Software\Microsoft\Shared Tools\MSINFO" value "Path"
// when set; else the "Software\Microsoft\Shared Tools Location" value "MSINFO" with
// "/MSINFO32.EXE" appended (empty when no such file exists); else, when neither value is
// set, the first of systemInfoProgramNames() found on PATH. Empty when there is none.
QString FindSystemInfoProgram();

} // namespace nv::shell
