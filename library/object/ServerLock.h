#pragma once
// How many objects, class factories and LockServer locks of this library are alive in the
// process; DllCanUnloadNow answers from it. Process-wide by nature (the loader unloads the
// library for the whole process), hence atomic.

namespace nv::core::ServerLock {

void add();
void remove();
bool inUse();

} // namespace nv::core::ServerLock
