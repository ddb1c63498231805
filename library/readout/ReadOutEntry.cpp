/*
 * Adapts the object's interface members to the read-out functions: each member turns its pointer
 * arguments into values and forwards the call. ShowAgent, ReadOut, ReadOutEx and HideAgent pass on
 * their result, while StopSpeaking and UnloadAgent always report success.
 */
#include "readout/ReadOutEntry.h"

#include "readout/AgentHost.h"
#include "readout/ReadOut.h"

#include "com/Bstr.h"

namespace nv::readout {

namespace {

QString text(BSTR* value) {
    return com::fromBstrArg(value);
}

template <typename Number> Number number(Number* value) {
    // A null pointer gives -1, which the read-out takes as not given and replaces with the stored
    // setting.
    return value ? *value : Number(-1);
}

} // namespace

ReadOutArguments readOutArguments(BSTR* Text, BSTR* MyTTSModeID, LONG* MySpeed, LONG* MyPitch,
                                  LONG* MyVolume, SHORT* MyRepeatText, BSTR* MyBrackets,
                                  ReadOutFollower* follower) {
    // The order follows the fields of ReadOutArguments: text, mode id, speed, pitch, volume,
    // repeat count, brackets, follower.
    return {text(Text),       text(MyTTSModeID),    number(MySpeed),  number(MyPitch),
            number(MyVolume), number(MyRepeatText), text(MyBrackets), follower};
}

HRESULT ShowAgentMember(_Narravox& self, BSTR* MyAgentPath, BSTR* MyAgentFile) {
    return ShowAgent(self, text(MyAgentPath), text(MyAgentFile));
}

HRESULT ReadOutMember(_Narravox& self, BSTR* Text, BSTR* MyAgentPath, BSTR* MyAgentFile,
                      BSTR* MyTTSModeID, LONG* MySpeed, LONG* MyPitch, LONG* MyVolume,
                      SHORT* MyRepeatText, BSTR* MyBrackets, ReadOutFollower* follower) {
    // Path and file go to ShowAgent inside ReadOut and not into the arguments, since ReadOutEx
    // reads with a character that is already shown.
    return ReadOut(self, text(MyAgentPath), text(MyAgentFile),
                   readOutArguments(Text, MyTTSModeID, MySpeed, MyPitch, MyVolume, MyRepeatText,
                                    MyBrackets, follower));
}

HRESULT ReadOutExMember(BSTR* Text, BSTR* MyTTSModeID, LONG* MySpeed, LONG* MyPitch, LONG* MyVolume,
                        SHORT* MyRepeatText, BSTR* MyBrackets, ReadOutFollower* follower) {
    return ReadOutEx(readOutArguments(Text, MyTTSModeID, MySpeed, MyPitch, MyVolume, MyRepeatText,
                                      MyBrackets, follower));
}

HRESULT StopSpeakingMember() {
    StopSpeaking();
    return S_OK;
}

HRESULT HideAgentMember() {
    return HideAgent();
}

HRESULT UnloadAgentMember() {
    UnloadAgent();
    return S_OK;
}

} // namespace nv::readout
