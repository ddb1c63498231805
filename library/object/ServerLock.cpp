/*
 * Holds the one process-wide count that add and remove change and inUse reads; each add needs one
 * matching remove.
 */
#include "object/ServerLock.h"

#include <atomic>

namespace nv::core::ServerLock {

namespace {
std::atomic<long> count{0};
}

void add() {
    count.fetch_add(1, std::memory_order_relaxed);
}

void remove() {
    count.fetch_sub(1, std::memory_order_acq_rel);
}

bool inUse() {
    return count.load(std::memory_order_acquire) != 0;
}

} // namespace nv::core::ServerLock
