/*
 * Gives each thread its own LibraryContext, made on first use.
 */
#include "core/LibraryContext.h"

namespace nv::core {

LibraryContext& LibraryContext::current() {
    thread_local LibraryContext context;
    return context;
}

} // namespace nv::core
