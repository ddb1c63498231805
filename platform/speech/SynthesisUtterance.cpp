#include "speech/SynthesisUtterance.h"

#include "diagnostics/Log.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace nv::speech {

// Collects one piece's samples on the worker thread: applies the volume, moves events
// to utterance positions and hands everything to the speaking thread. For an output that
// does not keep time (a file), the engine's small buffers are handed over in batches after
// the first: each hand-over wakes the speaking thread, and nobody waits for the sound.
class SynthesisUtterance::Output : public SynthesisOutput {
public:
    Output(Shared& shared, bool batched) : shared_(shared), batched_(batched) {}

    void beginPiece(const TextPiece& piece, double gain) {
        position_ = piece.position;
        gain_ = gain;
        pieceBase_ = base_;
    }

    bool deliver(const std::int16_t* samples, qsizetype count,
                 const QList<SynthEvent>& events) override {
        const qsizetype at = held_.pcm.size();
        if (batched_ && at == 0)
            held_.pcm.reserve(kBatchBytes + count * 2);
        held_.pcm.resize(at + count * 2);
        auto* out = reinterpret_cast<std::int16_t*>(held_.pcm.data() + at);
        if (gain_ == 1.0 && count > 0) { // full volume, the usual case: the samples as they are
            std::memcpy(out, samples, sizeof(std::int16_t) * size_t(count));
        } else {
            for (qsizetype i = 0; i < count; ++i)
                out[i] = static_cast<std::int16_t>(std::lround(samples[i] * gain_));
        }
        for (SynthEvent e : events) {
            e.sample += pieceBase_;
            e.position += position_;
            held_.events.append(e);
        }
        base_ += count;
        // The first samples go at once: they start the utterance.
        if (!batched_ || !posted_ || held_.pcm.size() >= kBatchBytes)
            handOver();
        return !shared_.cancel.load();
    }

    // Whatever is still held goes to the speaking thread.
    void handOver() {
        if (held_.pcm.isEmpty() && held_.events.isEmpty())
            return;
        posted_ = true;
        shared_.post(std::exchange(held_, Chunk{}));
    }

    void silence(qint64 count) {
        constexpr qint64 block = 4096;
        const std::int16_t zeros[block] = {};
        while (count > 0 && !shared_.cancel.load()) {
            const qint64 n = std::min(count, block);
            deliver(zeros, n, {});
            count -= n;
        }
    }

private:
    static constexpr qsizetype kBatchBytes = 32 * 1024;

    Shared& shared_;
    const bool batched_;
    bool posted_ = false;
    Chunk held_;
    qsizetype position_ = 0;
    double gain_ = 1.0;
    qint64 base_ = 0;
    qint64 pieceBase_ = 0;
};

SynthesisUtterance::SynthesisUtterance(std::shared_ptr<Synthesizer> synthesizer,
                                       const SpeechMode& mode, const QList<TextPiece>& pieces,
                                       std::unique_ptr<AudioSink> sink)
    : synthesizer_(std::move(synthesizer)), mode_(mode), pieces_(pieces), sink_(std::move(sink)),
      shared_(std::make_shared<Shared>()) {
    shared_->owner = this;
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &SynthesisUtterance::advance);
}

SynthesisUtterance::~SynthesisUtterance() {
    ended_ = true;
    shared_->cancel = true;
    {
        std::lock_guard lock(shared_->mutex);
        shared_->owner = nullptr; // chunks still coming are dropped
    }
    // A device may report a last state change while it closes: nobody is listening now.
    sink_->onProgress = nullptr;
    sink_->stop();
    // An engine may take long over its current piece; this thread does not wait for it.
    if (worker_.joinable())
        worker_.detach();
}

void SynthesisUtterance::start() {
    rate_ = synthesizer_->sampleRate(mode_);
    sink_->open(rate_);
    sink_->onProgress = [this] { advance(); };
    // The worker gets copies and shares: nothing of this object is touched from there.
    worker_ = std::thread(&SynthesisUtterance::work, shared_, synthesizer_, mode_, pieces_, rate_,
                          !sink_->realtime());
}

void SynthesisUtterance::work(const std::shared_ptr<Shared>& shared,
                              const std::shared_ptr<Synthesizer>& synthesizer,
                              const SpeechMode& mode, const QList<TextPiece>& pieces, int rate,
                              bool batched) {
    Output out(*shared, batched);
    const double fullVolume = std::max(1, mode.maxVolume);
    for (const TextPiece& piece : pieces) {
        if (shared->cancel)
            break;
        if (piece.pauseMs > 0)
            out.silence(qint64(rate) * piece.pauseMs / 1000);
        if (piece.text.trimmed().isEmpty())
            continue;
        out.beginPiece(piece, std::clamp(piece.prosody.volume / fullVolume, 0.0, 1.0));
        synthesizer->synthesize(mode, piece, out);
    }
    out.handOver();
    Chunk last;
    last.last = true;
    shared->post(std::move(last));
}

void SynthesisUtterance::Shared::post(Chunk chunk) {
    std::lock_guard lock(mutex);
    if (!owner)
        return;
    // One wake-up per batch: a drain already on its way takes this chunk too. Posted under
    // the lock, so the owner cannot be deleted in between.
    const bool wake = chunks.empty();
    chunks.push_back(std::move(chunk));
    if (wake)
        QMetaObject::invokeMethod(owner, "drain", Qt::QueuedConnection);
}

void SynthesisUtterance::drain() {
    std::deque<Chunk> chunks;
    {
        std::lock_guard lock(shared_->mutex);
        chunks.swap(shared_->chunks);
    }
    if (ended_)
        return;
    for (Chunk& chunk : chunks) {
        // An output that does not keep time hears a word as the samples before it are
        // written: the word is told there, not once its whole batch is out.
        const bool split = !sink_->realtime();
        qsizetype at = 0; // samples of the chunk written
        const qsizetype size = chunk.pcm.size() / 2;
        pending_.insert(pending_.end(), chunk.events.begin(), chunk.events.end());
        // An engine may hand over the events of a whole sentence with its first samples:
        // every word still to come cuts the chunk that holds its first sample.
        while (split && at < size) {
            const auto next =
                std::find_if(pending_.begin(), pending_.end(),
                             [](const SynthEvent& e) { return e.kind == SynthEvent::Kind::Word; });
            if (next == pending_.end())
                break;
            const qsizetype upTo =
                qsizetype(std::clamp<qint64>(next->sample - written_, 0, size - at));
            if (upTo > 0) {
                sink_->write(at == 0 && upTo == size ? chunk.pcm : chunk.pcm.mid(at * 2, upTo * 2));
                written_ += upTo;
                at += upTo;
            }
            if (!begun_) {
                begun_ = true;
                emit started();
                if (ended_)
                    return;
            }
            const size_t waiting = pending_.size();
            advance();
            if (ended_)
                return;
            if (upTo == 0 && pending_.size() == waiting)
                break; // nothing was due: only writing on can change that
        }
        if (at < size) {
            sink_->write(at == 0 ? chunk.pcm : chunk.pcm.mid(at * 2));
            written_ += size - at;
        }
        if (chunk.last) {
            synthesisDone_ = true;
            sink_->endOfData();
        }
    }
    if (!begun_ && (written_ > 0 || synthesisDone_)) {
        begun_ = true;
        emit started();
    }
    advance();
}

void SynthesisUtterance::advance() {
    if (ended_ || !begun_)
        return;
    if (const QString failure = sink_->failure(); !failure.isEmpty()) {
        // Nothing more will play: waiting for the rest would wait for ever.
        qCWarning(diagnostics::speech).noquote()
            << QStringLiteral("speech output: %1").arg(failure);
        setFailure(failure);
        end(true);
        return;
    }
    const qint64 played = sink_->playedSamples();
    // Once everything is played, events the engine placed past the end are due too.
    const bool allPlayed = synthesisDone_ && played >= written_;
    while (!pending_.empty() && (pending_.front().sample <= played || allPlayed)) {
        const SynthEvent e = pending_.front();
        pending_.pop_front();
        if (e.kind == SynthEvent::Kind::Word) {
            emit word(e.position, e.length);
        } else if (e.shape != lastMouth_) {
            lastMouth_ = e.shape;
            emit mouth(e.shape);
        }
        if (ended_)
            return;
    }
    if (allPlayed) {
        end(false);
        return;
    }
    if (!sink_->realtime() || (pending_.empty() && !synthesisDone_))
        return; // the next chunk from the worker moves us on
    const qint64 next = pending_.empty() ? written_ : pending_.front().sample;
    const qint64 ms = std::max<qint64>(1, ((next - played) * 1000 + rate_ - 1) / rate_);
    timer_.start(int(std::min<qint64>(ms, 1000)));
}

void SynthesisUtterance::stop() {
    if (!ended_)
        end(true);
}

void SynthesisUtterance::end(bool stopped) {
    ended_ = true;
    timer_.stop();
    if (stopped) {
        shared_->cancel = true;
        sink_->stop();
        emit this->stopped();
        return;
    }
    // The worker posted its last chunk and is leaving: reap it now, not when deleted.
    if (worker_.joinable())
        worker_.join();
    if (lastMouth_ != MouthShape::Closed) {
        lastMouth_ = MouthShape::Closed;
        emit mouth(MouthShape::Closed);
    }
    emit finished();
}

} // namespace nv::speech
