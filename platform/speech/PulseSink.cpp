#include "speech/PulseSink.h"

#include "diagnostics/Log.h"
#include "speech/DeviceFailures.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <atomic>
#include <cstdint>

namespace nv::speech {

namespace {

std::atomic<bool> reached{false};
std::atomic<bool> silentLastTime{false};

// Posted to the thread that speaks: libpulse calls us on its own thread.
class Waker : public QObject {
    Q_OBJECT
public:
    explicit Waker(AudioSink& sink) : sink_(sink) {}
    Q_INVOKABLE void wake() {
        if (sink_.onProgress)
            sink_.onProgress();
    }

private:
    AudioSink& sink_;
};

// Holds the main loop's lock for a scope; nothing to hold once the loop is gone.
class Locked {
public:
    explicit Locked(pa_threaded_mainloop* loop) : loop_(loop) {
        if (loop_)
            pa_threaded_mainloop_lock(loop_);
    }
    ~Locked() {
        if (loop_)
            pa_threaded_mainloop_unlock(loop_);
    }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    pa_threaded_mainloop* loop_;
};

struct ConnectWait {
    pa_threaded_mainloop* loop;
    bool expired = false;
};

// The stream's buffer: deep enough to ride out a busy machine, and playback starts once a
// short part of it is there, so a short first piece is heard without waiting for more.
constexpr pa_usec_t bufferUsec = 400 * PA_USEC_PER_MSEC;
constexpr pa_usec_t startUsec = 100 * PA_USEC_PER_MSEC;

} // namespace

struct PulseSink::Callbacks {
    static void connecting(pa_context*, void* wait) {
        pa_threaded_mainloop_signal(static_cast<ConnectWait*>(wait)->loop, 0);
    }
    static void expired(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* data) {
        auto* wait = static_cast<ConnectWait*>(data);
        wait->expired = true;
        pa_threaded_mainloop_signal(wait->loop, 0);
    }
    static void context(pa_context* context, void* self) {
        if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(context)))
            static_cast<PulseSink*>(self)->fail(deviceLost());
    }
    static void stream(pa_stream* stream, void* data) {
        auto* self = static_cast<PulseSink*>(data);
        const pa_stream_state_t state = pa_stream_get_state(stream);
        if (state == PA_STREAM_READY) {
            self->streamReady_ = true;
            if (const pa_buffer_attr* attr = pa_stream_get_buffer_attr(stream))
                self->startSamples_ = attr->prebuf / 2;
            self->feed();
        } else if (state == PA_STREAM_FAILED) {
            // A server that died takes its streams along, and a device may go while it
            // plays; a live server that never took the stream refused it.
            const bool serverGone = !PA_CONTEXT_IS_GOOD(pa_context_get_state(self->context_));
            self->fail(serverGone || self->streamReady_ ? deviceLost() : deviceNotOpened());
        }
    }
    static void writable(pa_stream*, size_t, void* self) { static_cast<PulseSink*>(self)->feed(); }
    static void underflow(pa_stream*, void* self) { static_cast<PulseSink*>(self)->wake(); }
    static void started(pa_stream*, void* data) {
        auto* self = static_cast<PulseSink*>(data);
        if (!self->playing_) {
            self->playing_ = true;
            qCInfo(diagnostics::speech, "speech output: playing on the sound server");
        }
        self->wake();
    }
    static void drained(pa_stream*, int success, void* data) {
        auto* self = static_cast<PulseSink*>(data);
        if (success) {
            self->drained_ = true;
            self->wake();
        }
    }
};

PulseSink::PulseSink(int timeoutMs) : waker_(std::make_unique<Waker>(*this)) {
    if (connect(timeoutMs))
        reached = true;
    else
        stop();
    silentLastTime = silent_;
    if (silent_)
        qCWarning(diagnostics::speech, "the sound server did not answer within %d ms: no sound",
                  timeoutMs);
}

bool PulseSink::serverSilentLastTime() {
    return silentLastTime;
}

bool PulseSink::connect(int timeoutMs) {
    loop_ = pa_threaded_mainloop_new();
    if (!loop_)
        return false;
    pa_mainloop_api* api = pa_threaded_mainloop_get_api(loop_);
    context_ = pa_context_new(api, "Narravox");
    if (!context_)
        return false;
    ConnectWait wait{loop_};
    pa_context_set_state_callback(context_, Callbacks::connecting, &wait);
    // Never spawns a server: a process without one plays another way.
    pa_time_event* timer = nullptr;
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) == 0)
        timer = pa_context_rttime_new(context_,
                                      pa_rtclock_now() + pa_usec_t(timeoutMs) * PA_USEC_PER_MSEC,
                                      Callbacks::expired, &wait);
    if (!timer) { // no wait without its limit
        pa_context_set_state_callback(context_, nullptr, nullptr);
        return false;
    }
    bool ready = false;
    if (pa_threaded_mainloop_start(loop_) == 0) {
        Locked lock(loop_);
        for (;;) {
            const pa_context_state_t state = pa_context_get_state(context_);
            ready = state == PA_CONTEXT_READY;
            if (ready || !PA_CONTEXT_IS_GOOD(state) || wait.expired)
                break;
            pa_threaded_mainloop_wait(loop_);
        }
        api->time_free(timer);
        pa_context_set_state_callback(context_, ready ? Callbacks::context : nullptr, this);
        silent_ = !ready && wait.expired;
        return ready;
    }
    api->time_free(timer);
    pa_context_set_state_callback(context_, nullptr, nullptr);
    return false;
}

PulseSink::~PulseSink() {
    stop();
}

bool PulseSink::reachedBefore() {
    return reached;
}

void PulseSink::open(int sampleRate) {
    rate_ = sampleRate;
    clock_.start();
    Locked lock(loop_);
    if (!context_) {
        fail(silent_ ? serverNotAnswering() : deviceNotOpened());
        return;
    }
    pa_sample_spec spec{};
    spec.format = PA_SAMPLE_S16LE;
    spec.rate = std::uint32_t(sampleRate);
    spec.channels = 1;
    stream_ = pa_stream_new(context_, "Speech", &spec, nullptr);
    if (!stream_) {
        fail(PA_CONTEXT_IS_GOOD(pa_context_get_state(context_)) ? deviceNotOpened() : deviceLost());
        return;
    }
    pa_stream_set_state_callback(stream_, Callbacks::stream, this);
    pa_stream_set_write_callback(stream_, Callbacks::writable, this);
    pa_stream_set_underflow_callback(stream_, Callbacks::underflow, this);
    pa_stream_set_started_callback(stream_, Callbacks::started, this);
    pa_buffer_attr attr{};
    attr.maxlength = std::uint32_t(-1);
    attr.tlength = std::uint32_t(pa_usec_to_bytes(bufferUsec, &spec));
    attr.prebuf = std::uint32_t(pa_usec_to_bytes(startUsec, &spec));
    attr.minreq = std::uint32_t(-1);
    attr.fragsize = std::uint32_t(-1);
    startSamples_ = attr.prebuf / 2;
    const auto flags = pa_stream_flags_t(PA_STREAM_INTERPOLATE_TIMING |
                                         PA_STREAM_AUTO_TIMING_UPDATE | PA_STREAM_ADJUST_LATENCY);
    // Returns at once: the server's answer, or its death, arrives through the callbacks.
    if (pa_stream_connect_playback(stream_, nullptr, &attr, flags, nullptr, nullptr) < 0)
        fail(PA_CONTEXT_IS_GOOD(pa_context_get_state(context_)) ? deviceNotOpened() : deviceLost());
}

void PulseSink::write(const QByteArray& pcm) {
    Locked lock(loop_);
    written_ += pcm.size() / 2;
    pending_.append(pcm);
    feed();
}

void PulseSink::endOfData() {
    Locked lock(loop_);
    ended_ = true;
    feed();
}

void PulseSink::feed() {
    if (!stream_ || pa_stream_get_state(stream_) != PA_STREAM_READY)
        return;
    const size_t room = pa_stream_writable_size(stream_);
    if (room == size_t(-1))
        return;
    // Whole samples only, and only as much as the server asked for.
    const qsizetype n =
        std::min<qsizetype>(qsizetype(room), pending_.size() - pendingStart_) & ~qsizetype(1);
    if (n > 0) {
        if (pa_stream_write(stream_, pending_.constData() + pendingStart_, size_t(n), nullptr, 0,
                            PA_SEEK_RELATIVE) < 0) {
            fail(deviceLost());
            return;
        }
        pendingStart_ += n;
        if (pendingStart_ * 2 >= pending_.size()) {
            pending_.remove(0, pendingStart_);
            pendingStart_ = 0;
        }
    }
    if (ended_ && !draining_ && pendingStart_ == pending_.size()) {
        // Plays out the rest, however short, and tells when the last sample was heard.
        draining_ = true;
        if (pa_operation* op = pa_stream_drain(stream_, Callbacks::drained, this))
            pa_operation_unref(op);
    }
}

void PulseSink::fail(const QString& why) {
    if (!failure_.isEmpty())
        return;
    failure_ = why;
    wake();
}

void PulseSink::wake() {
    QMetaObject::invokeMethod(waker_.get(), "wake", Qt::QueuedConnection);
}

qint64 PulseSink::takenSamples() const {
    if (!stream_ || pa_stream_get_state(stream_) != PA_STREAM_READY)
        return 0;
    const pa_timing_info* timing = pa_stream_get_timing_info(stream_);
    return timing && !timing->read_index_corrupt ? timing->read_index / 2 : 0;
}

qint64 PulseSink::playedSamples() const {
    Locked lock(loop_);
    if (drained_)
        return written_;
    pa_usec_t usec = 0;
    if (!stream_ || pa_stream_get_state(stream_) != PA_STREAM_READY ||
        pa_stream_get_time(stream_, &usec) < 0)
        return 0;
    // The clock runs on between the server's reports; it never gets ahead of what the
    // server has taken, so a server that hangs cannot make the text run on without sound.
    return std::min({written_, qint64(usec) * rate_ / 1'000'000, takenSamples()});
}

QString PulseSink::failure() const {
    Locked lock(loop_);
    if (!failure_.isEmpty() || !stream_)
        return failure_;
    // The server takes samples once enough wait to start, or all of them at the end.
    const qint64 taken = takenSamples();
    const bool waiting =
        !drained_ &&
        (ended_ ? taken < written_ : written_ - taken >= std::max<qint64>(1, startSamples_));
    if (stallWatch_.stalled(taken, waiting, clock_.elapsed()))
        return deviceStalled();
    return {};
}

void PulseSink::stop() {
    if (!loop_)
        return;
    {
        Locked lock(loop_);
        if (stream_) {
            pa_stream_set_state_callback(stream_, nullptr, nullptr);
            pa_stream_set_write_callback(stream_, nullptr, nullptr);
            pa_stream_set_underflow_callback(stream_, nullptr, nullptr);
            pa_stream_set_started_callback(stream_, nullptr, nullptr);
            pa_stream_disconnect(stream_);
            pa_stream_unref(stream_);
            stream_ = nullptr;
        }
        if (context_) {
            pa_context_set_state_callback(context_, nullptr, nullptr);
            pa_context_disconnect(context_);
            pa_context_unref(context_);
            context_ = nullptr;
        }
        pending_.clear();
        pendingStart_ = 0;
    }
    // Ends the loop's thread; nothing here waits for the server.
    pa_threaded_mainloop_stop(loop_);
    pa_threaded_mainloop_free(loop_);
    loop_ = nullptr;
}

} // namespace nv::speech

#include "PulseSink.moc"
