#pragma once
// Fresh memory is mapped in page by page as it is first written, and on a virtual machine
// every such fault is dear (some microseconds for 4 KiB). A buffer of megabytes that is
// about to be filled asks for large pages instead: one fault per 2 MiB.

#include <cstddef>

namespace nv::readout {

// Advice only: memory too small to hold a large page, or a system without them, stays as
// it is. The buffer's contents are kept.
void preferLargePages(void* data, std::size_t bytes);

} // namespace nv::readout
