#include "readout/ReadOutContext.h"

#include "agent/AgentBackend.h"
#include "readout/frmAgent.h"
#include "settings/LibraryContext.h"

namespace nv::readout {

// The settings' context is made first, so it outlives this one at the thread's end: the
// Agent host may still note an error there while it closes.
ReadOutContext::ReadOutContext() {
    settings::LibraryContext::current();
}

ReadOutContext::~ReadOutContext() = default;

ReadOutContext& ReadOutContext::current() {
    thread_local ReadOutContext context;
    return context;
}

} // namespace nv::readout
