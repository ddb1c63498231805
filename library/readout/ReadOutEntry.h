#pragma once
// The object's read-out and Agent members with their arguments as they arrive through the
// interface: null pointers and null strings are "" and -1, the not-given values.

#include "readout/ReadOutArguments.h"

#include <narravox/narravox.h>

namespace nv::readout {

// The read-out's optional arguments as they arrive, also those of the object's SaveAudio.
ReadOutArguments readOutArguments(BSTR* Text, BSTR* MyTTSModeID, LONG* MySpeed, LONG* MyPitch,
                                  LONG* MyVolume, SHORT* MyRepeatText, BSTR* MyBrackets,
                                  ReadOutFollower* follower = nullptr);

HRESULT ShowAgentMember(_Narravox& self, BSTR* MyAgentPath, BSTR* MyAgentFile);
HRESULT ReadOutMember(_Narravox& self, BSTR* Text, BSTR* MyAgentPath, BSTR* MyAgentFile,
                      BSTR* MyTTSModeID, LONG* MySpeed, LONG* MyPitch, LONG* MyVolume,
                      SHORT* MyRepeatText, BSTR* MyBrackets, ReadOutFollower* follower = nullptr);
HRESULT ReadOutExMember(BSTR* Text, BSTR* MyTTSModeID, LONG* MySpeed, LONG* MyPitch, LONG* MyVolume,
                        SHORT* MyRepeatText, BSTR* MyBrackets, ReadOutFollower* follower = nullptr);
HRESULT StopSpeakingMember();
HRESULT HideAgentMember();
HRESULT UnloadAgentMember();

} // namespace nv::readout
