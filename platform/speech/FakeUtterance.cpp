/*
 * Splits the pieces into blank-separated words when constructed, each placed at piece.position
 * plus its offset in the piece. After start, each timer tick runs step: the first tick emits
 * started, each tick emits one word and a mouth shape, and the tick after the last word closes the
 * mouth and emits finished. The ended_ flag makes stop, a set failure, or finishing end the
 * utterance only once.
 */
#include "speech/FakeUtterance.h"

namespace nv::speech {

FakeUtterance::FakeUtterance(const QList<TextPiece>& pieces, int msPerWord, QString outputFailure)
    : outputFailure_(std::move(outputFailure)) {
    for (const TextPiece& piece : pieces) {
        const QString& t = piece.text;
        qsizetype i = 0;
        while (i < t.size()) {
            while (i < t.size() && t.at(i).isSpace())
                ++i;
            const qsizetype begin = i;
            while (i < t.size() && !t.at(i).isSpace())
                ++i;
            if (i > begin)
                words_.append(Word{piece.position + begin, i - begin});
        }
    }
    // A negative msPerWord is clamped to 0, so the ticks come as fast as the event loop runs them.
    timer_.setInterval(std::max(0, msPerWord));
    connect(&timer_, &QTimer::timeout, this, &FakeUtterance::step);
}

void FakeUtterance::start() {
    timer_.start();
}

void FakeUtterance::step() {
    if (ended_)
        return;
    if (!begun_) {
        begun_ = true;
        emit started();
    }
    if (next_ < words_.size()) {
        const Word w = words_.at(next_++);
        emit word(w.position, w.length);
        // A little movement so lip-sync has something to show.
        emit mouth(next_ % 2 ? MouthShape::Wide2 : MouthShape::Medium);
        if (!outputFailure_.isEmpty()) {
            ended_ = true;
            timer_.stop();
            setFailure(outputFailure_);
            emit stopped();
        }
        return;
    }
    ended_ = true;
    timer_.stop();
    emit mouth(MouthShape::Closed);
    emit finished();
}

void FakeUtterance::stop() {
    if (ended_)
        return;
    ended_ = true;
    timer_.stop();
    emit stopped();
}

} // namespace nv::speech
