#pragma once
// Named mutexes as other programs see them: a shared flock on
// $XDG_RUNTIME_DIR/narravox/<name>.lock (without that variable, in a private folder
// $TMPDIR/narravox-<uid>/narravox), held until the process ends. Holding it is how a
// process says "I am running" (an installer probes it); nobody waits on it.

#include <QString>

namespace nv::shell {

// Creates (or opens) the named mutex, not owned, and keeps it for the life of the process.
// Calling it again with the same name reuses the first handle. False, with the reason in
// *error, when the lock file cannot be created or locked: its folder belongs to another
// user, is a symbolic link, or another process holds the file exclusively. It never
// waits; the caller may go on without it.
bool CreateNamedMutex(const QString& name, QString* error = nullptr);

// Whether any process holds the named mutex (this one included).
bool IsNamedMutexHeld(const QString& name);

// The lock file that stands for the mutex.
QString namedMutexPath(const QString& name);

} // namespace nv::shell
