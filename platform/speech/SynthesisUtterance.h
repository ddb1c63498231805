#pragma once
// Speaking with a real engine: a worker thread synthesises the pieces in order and
// hands samples and events over; this thread writes the samples to the sink and emits
// each event when playback reaches it (a timer to the next event, never polling).
// A stopped or deleted utterance never waits for its worker: the worker owns what it
// uses, notices the stop after its current piece and ends on its own.

#include "speech/AudioSink.h"
#include "speech/Synthesizer.h"
#include "speech/Utterance.h"

#include <QTimer>

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace nv::speech {

class SynthesisUtterance : public Utterance {
    Q_OBJECT
public:
    SynthesisUtterance(std::shared_ptr<Synthesizer> synthesizer, const SpeechMode& mode,
                       const QList<TextPiece>& pieces, std::unique_ptr<AudioSink> sink);
    ~SynthesisUtterance() override;

    void start() override;
    void stop() override;
    qint64 playedSamples() const override { return sink_->playedSamples(); }

private:
    struct Chunk {
        QByteArray pcm;
        QList<SynthEvent> events; // sample: from the start of the utterance
        bool last = false;
    };
    // What the worker and this thread share; it outlives whichever of them ends first.
    struct Shared {
        std::atomic<bool> cancel{false};
        std::mutex mutex;
        std::deque<Chunk> chunks;
        SynthesisUtterance* owner = nullptr; // under mutex; null once the utterance is gone
        void post(Chunk chunk);
    };
    class Output;

    static void work(const std::shared_ptr<Shared>& shared,
                     const std::shared_ptr<Synthesizer>& synthesizer, const SpeechMode& mode,
                     const QList<TextPiece>& pieces, int rate, bool batched);
    // Queued by name from the worker: a functor's slot object would be shared across
    // the threads through a reference count that race checkers cannot see.
    Q_INVOKABLE void drain();
    void advance();
    void end(bool stopped);

    std::shared_ptr<Synthesizer> synthesizer_;
    SpeechMode mode_;
    QList<TextPiece> pieces_;
    std::unique_ptr<AudioSink> sink_;
    int rate_ = 0;

    std::thread worker_;
    std::shared_ptr<Shared> shared_;

    // This thread's side.
    std::deque<SynthEvent> pending_;
    qint64 written_ = 0;
    bool synthesisDone_ = false;
    bool begun_ = false;
    bool ended_ = false;
    MouthShape lastMouth_ = MouthShape::Closed;
    QTimer timer_;
};

} // namespace nv::speech
