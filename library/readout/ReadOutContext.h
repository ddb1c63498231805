#pragma once
// The read-out's state that exists once per thread using it (the component is
// apartment-threaded): the stop flag and the hidden Agent host with the backend its
// characters come from. Objects hold none of it.

#include <memory>

namespace nv::agent {
class AgentBackend;
}

namespace nv::readout {

class frmAgent;

struct ReadOutContext {
    ReadOutContext();
    ~ReadOutContext();

    bool stopFlag = false;

    // The hidden Agent host, created on first use; its characters come from agentBackend
    // (the desktop one when null; tests put theirs here before first use).
    std::unique_ptr<frmAgent> agentForm;
    std::shared_ptr<agent::AgentBackend> agentBackend;
    bool agentCleanupRegistered = false;

    // The calling thread's context, created on first use.
    static ReadOutContext& current();
};

} // namespace nv::readout
