#pragma once
// Writes that finish: the trace, the settings store and the editor's saving each write
// a whole buffer to a descriptor, and a signal or a short write must not cut it off.

#include <QByteArray>

namespace nv::diagnostics {

// Writes every byte, again after EINTR and short writes. False on the first failure, with
// errno telling why (or a zero-byte write, which no regular file gives).
bool writeAll(int fd, const QByteArray& bytes);

} // namespace nv::diagnostics
