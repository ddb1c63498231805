#pragma once
// The modes of the Speech Dispatcher server of this user, listed on a thread in the
// background: a server answers quickly, but listing every voice can take seconds (the
// espeak-ng module lists thousands). Nobody waits for it who does not ask to
// (await()); with no server at the address, no listing starts at all. A server that
// appears or restarts at the address is listed again; the last list stays while the
// server is away, so a chosen voice fails with a reason instead of silently becoming
// another one.

#include "speech/SpeechMode.h"

#include <QList>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace nv::speech {

class SpeechdListing {
public:
    static SpeechdListing& get();

    // What is known now; starts a listing when the server at the address is not the one
    // listed last.
    QList<SpeechMode> modes();
    // Until a listing under way ends, or the deadline.
    void await(std::chrono::steady_clock::time_point deadline);

private:
    SpeechdListing() = default;
    static QList<SpeechMode> list(bool* reached);

    std::mutex mutex_;
    std::condition_variable done_;
    QList<SpeechMode> modes_;
    QString listedStamp_;
    bool running_ = false;
};

} // namespace nv::speech
