#pragma once
// A failure of the Agent side that reaches the caller: the code is the call's result and
// the sentence is kept for the thread (and written to stderr, where a terminal user of a
// wrapper sees why the call failed).

#include <narravox/com.h>

#include <QString>

namespace nv::core {

HRESULT agentFailure(HRESULT hr, const QString& description);

} // namespace nv::core
