#pragma once
// The worker's side: answers jobs on a socket until the parent closes it. Each job is
// spoken by a child forked from the worker before it has spoken anything, so every job
// starts from the same engine state and the result does not depend on the order of jobs
// or on how many workers share them.

#include <QString>

namespace nv::synthworker {

// Speaks with the voice of this engine ("espeak", "flite") and mode id. Status for the
// process: 0 when the parent closed the socket, 1 on a failure (said on stderr).
int runWorker(int fd, const QString& engineKey, const QString& modeId);

} // namespace nv::synthworker
