/*
 * Keeps one list of Speech Dispatcher modes for the whole process and refreshes it on a detached
 * thread. modes() compares the address stamp with the one last listed. If they differ and no
 * listing is running, it starts a thread that calls list() and publishes the result. mutex_ guards
 * modes_, listedStamp_ and running_; done_ is signalled when a listing ends, which is what await()
 * waits for.
 */
#include "speech/SpeechdListing.h"

#include "diagnostics/Log.h"
#include "speech/SpeechdAddress.h"
#include "speech/SpeechdLibrary.h"
#include "speech/SpeechdModes.h"

#include <cstdlib>
#include <system_error>
#include <thread>

namespace nv::speech {

SpeechdListing& SpeechdListing::get() {
    // Never destroyed: a listing thread may still report while the process ends.
    static auto* listing = new SpeechdListing;
    return *listing;
}

QList<SpeechMode> SpeechdListing::modes() {
    const QString stamp = SpeechdAddress::fromEnvironment().stamp();
    std::lock_guard lock(mutex_);
    // An empty stamp, the stamp listed last, or a listing under way all return the current list
    // unchanged.
    if (stamp.isEmpty() || stamp == listedStamp_ || running_)
        return modes_;
    // The stamp is recorded before the listing runs, so a listing that reaches nothing is not
    // repeated until the stamp changes.
    listedStamp_ = stamp;
    running_ = true;
    try {
        std::thread([this] {
            bool reached = false;
            QList<SpeechMode> found = list(&reached);
            std::lock_guard lock(mutex_);
            // A server that gave no module list leaves the previous modes in place.
            if (reached)
                modes_ = std::move(found);
            running_ = false;
            done_.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        // No thread means no listing: running_ goes back so await() returns at once.
        running_ = false;
    }
    return modes_;
}

void SpeechdListing::await(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(mutex_);
    // Returns at once when nothing runs; the predicate also absorbs spurious wake-ups.
    done_.wait_until(lock, deadline, [this] { return !running_; });
}

QList<SpeechMode> SpeechdListing::list(bool* reached) {
    SpeechdLibrary::blockSigpipe();
    QList<SpeechMode> modes;
    const SpeechdLibrary* spd = SpeechdLibrary::get();
    if (!spd)
        return modes;
    char* error = nullptr;
    SPDConnection* c =
        spd->open("narravox", "voices", nullptr, SPD_MODE_SINGLE, nullptr, 0, &error);
    if (!c) {
        qCInfo(diagnostics::speech, "%s",
               qPrintable(QStringLiteral("Speech Dispatcher not reached: %1")
                              .arg(QString::fromUtf8(error ? error : "no reason given"))));
        std::free(error);
        return modes;
    }
    std::free(error);
    char** modules = spd->listModules(c);
    *reached = modules != nullptr;
    for (int i = 0; modules && modules[i]; ++i) {
        // A module the server will not switch to is skipped without its voices.
        if (spd->setOutputModule(c, modules[i]) != 0)
            continue;
        QList<SpeechdVoice> voices;
        SPDVoice** listed = spd->listVoices(c);
        for (int v = 0; listed && listed[v]; ++v) {
            const SPDVoice& voice = *listed[v];
            voices.append({QString::fromUtf8(voice.name ? voice.name : ""),
                           QString::fromUtf8(voice.language ? voice.language : ""),
                           QString::fromUtf8(voice.variant ? voice.variant : "")});
        }
        if (listed)
            spd->freeVoices(listed);
        modes += speechdModes(QString::fromUtf8(modules[i]), voices);
    }
    if (modules)
        spd->freeModules(modules);
    spd->close(c);
    return modes;
}

} // namespace nv::speech
