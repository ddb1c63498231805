#pragma once
// The backend of real use: characters from .acs files, each in its own desktop window,
// speaking through the speech layer.

#include "agent/AgentBackend.h"

#include <memory>

namespace nv::agent {

std::shared_ptr<AgentBackend> desktopAgentBackend();

} // namespace nv::agent
