#pragma once
// Loading, showing, hiding and stopping the library's character (on the calling
// thread's frmAgent), and the wait for one of its requests.

#include "agent/AgentCharacter.h"
#include "agent/AgentRequest.h"

#include <narravox/narravox.h>

#include <QString>

namespace nv::readout {

// Loads the character from the given or stored folder and file, adds its Stop command
// and shows it, waiting until it is shown. A missing file setting is a message to the
// user (S_OK); a load or show failure is the result, its reason kept as the context's
// errorDescription (and logged under narravox.agent, see agentFailure).
HRESULT ShowAgent(_Narravox& self, const QString& MyAgentPath, const QString& MyAgentFile);
// Hides the character, waiting for the hide, then unloads it.
HRESULT HideAgent();
void UnloadAgent();
void StopSpeaking();
// True when "NV_Agent" is loaded and has a size.
bool IsAgentLoaded();
// The character "NV_Agent" of the thread's host; nullptr when none is loaded.
agent::AgentCharacter* LoadedCharacter();

// Returns when the request has ended (or at once when there is none). The calling
// thread's events keep flowing meanwhile, so a stop or an unload can arrive re-entrantly;
// nothing polls.
void WaitForRequest(const agent::AgentRequestPtr& request);

// A failure of the Agent side that reaches the caller: the code is the call's result and
// the sentence is kept for the thread (and logged under narravox.agent).
HRESULT agentFailure(HRESULT hr, const QString& description);

} // namespace nv::readout
