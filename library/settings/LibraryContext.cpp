/*
 * Gives each calling thread its own LibraryContext, created on that thread's first call.
 */
#include "settings/LibraryContext.h"

namespace nv::settings {

LibraryContext& LibraryContext::current() {
    thread_local LibraryContext context;
    return context;
}

} // namespace nv::settings
