#include "readout/LargePages.h"

#include <sys/mman.h>

#include <cstdint>

namespace nv::readout {

void preferLargePages(void* data, std::size_t bytes) {
    constexpr std::uintptr_t largePage = std::uintptr_t(2) << 20;
    // Only the large pages wholly inside the buffer: the memory around it is not ours.
    const auto begin = (reinterpret_cast<std::uintptr_t>(data) + largePage - 1) & ~(largePage - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(largePage - 1);
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

} // namespace nv::readout
