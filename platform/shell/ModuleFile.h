#pragma once
// Which file a piece of code was loaded from: the one answer for the data folder, the help
// files, the registration and the version line.

#include <QString>

namespace nv::shell {

// The absolute path of the executable or shared library that holds `address`. For the
// running program this is its real file (the kernel's /proc/self/exe), not argv[0]: a
// program started through PATH gets only its bare name there. Empty when no loaded file
// holds the address.
QString moduleFileOf(const void* address);

} // namespace nv::shell
