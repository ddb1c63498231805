#pragma once
// Plays on a PulseAudio server (or PipeWire's PulseAudio service) through libpulse's own
// asynchronous interface. The server can die at any moment, even while a stream is being
// set up; every wait here is bounded or driven by the server's callbacks, so a read-out
// learns of the loss instead of waiting for ever. Only connecting waits, and for at most
// the given time.

#include "speech/AudioSink.h"
#include "speech/StallWatch.h"

#include <QElapsedTimer>
#include <QObject>

#include <memory>

struct pa_threaded_mainloop;
struct pa_context;
struct pa_stream;

namespace nv::speech {

class PulseSink : public AudioSink {
public:
    // Connects to the server libpulse finds (PULSE_SERVER, the user's runtime folder);
    // never starts one. connected() tells whether one answered within timeoutMs.
    explicit PulseSink(int timeoutMs);
    ~PulseSink() override;
    PulseSink(const PulseSink&) = delete;
    PulseSink& operator=(const PulseSink&) = delete;

    bool connected() const { return context_ != nullptr; }
    // Whether a server was there but did not answer in time (hung, stopped): every other
    // client of it would wait libpulse's own half minute, Qt's device lookup included.
    bool serverSilent() const { return silent_; }
    // Whether the last sink of this process found its server silent; until one answers,
    // nothing of ours asks that server anything without a bound.
    static bool serverSilentLastTime();
    // Whether any sink of this process ever reached a server. Such a process keeps to
    // PulseAudio: a server that is gone for a moment is a failure, not a reason to change
    // the path.
    static bool reachedBefore();

    void open(int sampleRate) override;
    void write(const QByteArray& pcm) override;
    void endOfData() override;
    qint64 playedSamples() const override;
    bool realtime() const override { return true; }
    void stop() override;
    QString failure() const override;

private:
    struct Callbacks; // libpulse's callbacks, on its main loop's thread

    // Whether a server answered in time; waits for it with the main loop running.
    bool connect(int timeoutMs);
    // The rest run with the main loop locked.
    void feed();
    void fail(const QString& why);
    void wake();
    qint64 takenSamples() const;
    qint64 playedLocked() const;

    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    std::unique_ptr<QObject> waker_; // lives on the thread that speaks
    int rate_ = 0;
    bool silent_ = false;

    // Shared with the main loop's thread, under its lock.
    QByteArray pending_;
    qsizetype pendingStart_ = 0;
    qint64 written_ = 0;
    bool ended_ = false;
    bool draining_ = false;
    bool drained_ = false;
    bool streamReady_ = false;
    bool playing_ = false;
    qint64 startSamples_ = 0; // what must wait before the server starts to play
    QString failure_;
    // A server that stops taking samples while samples wait is lost, even if it never
    // says so (one that hangs instead of dying).
    mutable StallWatch stallWatch_{5000};
    QElapsedTimer clock_;
};

} // namespace nv::speech
