#include "speech/SynthesisUtterance.h"

#include <algorithm>
#include <cmath>

namespace nv::speech {

// Collects one piece's samples on the worker thread: applies the volume, moves events
// to utterance positions and hands everything to the speaking thread.
class SynthesisUtterance::Output : public SynthesisOutput {
public:
    explicit Output(SynthesisUtterance& u) : u_(u) {}

    void beginPiece(const TextPiece& piece, double gain) {
        position_ = piece.position;
        gain_ = gain;
        pieceBase_ = base_;
    }

    bool deliver(const std::int16_t* samples, qsizetype count,
                 const QList<SynthEvent>& events) override {
        Chunk chunk;
        chunk.pcm.resize(count * 2);
        auto* out = reinterpret_cast<std::int16_t*>(chunk.pcm.data());
        for (qsizetype i = 0; i < count; ++i)
            out[i] = static_cast<std::int16_t>(std::lround(samples[i] * gain_));
        for (SynthEvent e : events) {
            e.sample += pieceBase_;
            e.position += position_;
            chunk.events.append(e);
        }
        base_ += count;
        u_.post(std::move(chunk));
        return !u_.cancel_.load();
    }

    void silence(qint64 count) {
        constexpr qint64 block = 4096;
        const std::int16_t zeros[block] = {};
        while (count > 0 && !u_.cancel_.load()) {
            const qint64 n = std::min(count, block);
            deliver(zeros, n, {});
            count -= n;
        }
    }

private:
    SynthesisUtterance& u_;
    qsizetype position_ = 0;
    double gain_ = 1.0;
    qint64 base_ = 0;
    qint64 pieceBase_ = 0;
};

SynthesisUtterance::SynthesisUtterance(std::shared_ptr<Synthesizer> synthesizer,
                                       const SpeechMode& mode, const QList<TextPiece>& pieces,
                                       std::unique_ptr<AudioSink> sink)
    : synthesizer_(std::move(synthesizer)), mode_(mode), pieces_(pieces), sink_(std::move(sink)) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &SynthesisUtterance::advance);
}

SynthesisUtterance::~SynthesisUtterance() {
    cancel_ = true;
    ended_ = true;
    // A device may report a last state change while it closes: nobody is listening now.
    sink_->onProgress = nullptr;
    sink_->stop();
    if (worker_.joinable())
        worker_.join();
}

void SynthesisUtterance::start() {
    rate_ = synthesizer_->sampleRate(mode_);
    sink_->open(rate_);
    sink_->onProgress = [this] { advance(); };
    worker_ = std::thread([this] { work(); });
}

void SynthesisUtterance::work() {
    Output out(*this);
    const double fullVolume = std::max(1, mode_.maxVolume);
    for (const TextPiece& piece : pieces_) {
        if (cancel_)
            break;
        if (piece.pauseMs > 0)
            out.silence(qint64(rate_) * piece.pauseMs / 1000);
        if (piece.text.trimmed().isEmpty())
            continue;
        out.beginPiece(piece, std::clamp(piece.prosody.volume / fullVolume, 0.0, 1.0));
        synthesizer_->synthesize(mode_, piece, out);
    }
    Chunk last;
    last.last = true;
    post(std::move(last));
}

void SynthesisUtterance::post(Chunk chunk) {
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        // One wake-up per batch: a drain already on its way takes this chunk too.
        wake = chunks_.empty();
        chunks_.push_back(std::move(chunk));
    }
    if (wake)
        QMetaObject::invokeMethod(this, "drain", Qt::QueuedConnection);
}

void SynthesisUtterance::drain() {
    std::deque<Chunk> chunks;
    {
        std::lock_guard lock(mutex_);
        chunks.swap(chunks_);
    }
    if (ended_)
        return;
    for (Chunk& chunk : chunks) {
        if (!chunk.pcm.isEmpty()) {
            sink_->write(chunk.pcm);
            written_ += chunk.pcm.size() / 2;
        }
        pending_.insert(pending_.end(), chunk.events.begin(), chunk.events.end());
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
        cancel_ = true;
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
