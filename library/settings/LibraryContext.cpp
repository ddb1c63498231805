#include "settings/LibraryContext.h"

namespace nv::core {

LibraryContext::LibraryContext() = default;
LibraryContext::~LibraryContext() = default;

LibraryContext& LibraryContext::current() {
    thread_local LibraryContext context;
    return context;
}

} // namespace nv::core
