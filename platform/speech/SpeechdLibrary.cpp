/*
 * Loads libspeechd at run time instead of linking it, so a machine without it simply has no Speech
 * Dispatcher voices. get() resolves every needed symbol once, through a function-local static
 * whose initialisation C++ makes thread-safe, and returns null unless all are found. blockSigpipe
 * masks SIGPIPE on the calling thread, whose default action would end the process.
 */
#include "speech/SpeechdLibrary.h"

#include "diagnostics/Log.h"

#include <csignal>

#include <dlfcn.h>
#include <pthread.h>

namespace nv::speech {

namespace {

template <typename F> bool find(void* handle, const char* name, F* into) {
    *into = reinterpret_cast<F>(dlsym(handle, name));
    if (!*into)
        qCWarning(diagnostics::speech, "libspeechd has no %s", name);
    return *into != nullptr;
}

} // namespace

const SpeechdLibrary* SpeechdLibrary::get() {
    static const SpeechdLibrary* const library = []() -> const SpeechdLibrary* {
        // Kept for good: its reader threads and our callbacks live as long as connections.
        void* handle = dlopen("libspeechd.so.2", RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (!handle) {
            const char* why = dlerror();
            qCInfo(diagnostics::speech, "Speech Dispatcher left out: %s",
                   why ? why : "libspeechd.so.2 not found");
            return nullptr;
        }
        // One static holds the pointers; after a partial load it stays filled in part, but get()
        // returns null.
        static SpeechdLibrary s;
        // && stops at the first missing symbol, so only that one is logged and the later members
        // stay unset.
        const bool all = find(handle, "spd_open2", &s.open) &&
                         find(handle, "spd_close", &s.close) &&
                         find(handle, "spd_get_client_id", &s.clientId) &&
                         find(handle, "spd_say", &s.say) && find(handle, "spd_cancel", &s.cancel) &&
                         find(handle, "spd_set_output_module", &s.setOutputModule) &&
                         find(handle, "spd_set_synthesis_voice", &s.setSynthesisVoice) &&
                         find(handle, "spd_set_voice_rate", &s.setRate) &&
                         find(handle, "spd_set_voice_pitch", &s.setPitch) &&
                         find(handle, "spd_set_volume", &s.setVolume) &&
                         find(handle, "spd_set_data_mode", &s.setDataMode) &&
                         find(handle, "spd_set_notification_on", &s.notificationOn) &&
                         find(handle, "spd_list_modules", &s.listModules) &&
                         find(handle, "free_spd_modules", &s.freeModules) &&
                         find(handle, "spd_list_synthesis_voices", &s.listVoices) &&
                         find(handle, "free_spd_voices", &s.freeVoices);
        return all ? &s : nullptr;
    }();
    return library;
}

void SpeechdLibrary::blockSigpipe() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGPIPE);
    // Affects only the calling thread and threads it creates afterwards, which inherit the mask.
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

} // namespace nv::speech
