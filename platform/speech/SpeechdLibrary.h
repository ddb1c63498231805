#pragma once
// libspeechd's functions, looked up the first time a Speech Dispatcher voice is listed or
// spoken. Loaded, not linked: a machine without Speech Dispatcher's client library still
// runs everything else, and a process that never asks pays nothing for it.

#include <speech-dispatcher/libspeechd.h>

namespace nv::speech {

struct SpeechdLibrary {
    decltype(&spd_open2) open;
    decltype(&spd_close) close;
    decltype(&spd_get_client_id) clientId;
    decltype(&spd_say) say;
    decltype(&spd_cancel) cancel;
    decltype(&spd_set_output_module) setOutputModule;
    decltype(&spd_set_synthesis_voice) setSynthesisVoice;
    decltype(&spd_set_voice_rate) setRate;
    decltype(&spd_set_voice_pitch) setPitch;
    decltype(&spd_set_volume) setVolume;
    decltype(&spd_set_data_mode) setDataMode;
    decltype(&spd_set_notification_on) notificationOn;
    decltype(&spd_list_modules) listModules;
    decltype(&free_spd_modules) freeModules;
    decltype(&spd_list_synthesis_voices) listVoices;
    decltype(&free_spd_voices) freeVoices;

    // nullptr when libspeechd cannot be loaded (a warning says why). Loaded once.
    static const SpeechdLibrary* get();

    // A write to a socket whose server died raises SIGPIPE, which would end the host
    // process: every thread that talks to the server blocks it first (threads it starts,
    // like libspeechd's reader, inherit that).
    static void blockSigpipe();
};

} // namespace nv::speech
