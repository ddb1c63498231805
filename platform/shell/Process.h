#pragma once
// Starting another program beside ours.

#include <QString>

namespace nv::shell {

// Starts the program at this path on its own (it outlives us and is not waited for) and
// traces "process <path>". False, with nothing traced, when it cannot be started.
bool StartProgram(const QString& path);

} // namespace nv::shell
