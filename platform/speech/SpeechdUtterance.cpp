/*
 * Speaks a list of text pieces through one SpeechdSession and turns the session's events into
 * signals. start() opens the session, or with no text goes straight to the pieces. Connected, End
 * and each pause's timer advance through next(), which either pauses or send()s the next text. Two
 * limits use limitMs: one for connecting, and a quiet timer that probes and then fails if the
 * server stays silent. end() stops every timer, cancels what was sent when stopped, closes the
 * session and emits stopped() or finished().
 */
#include "speech/SpeechdUtterance.h"

#include "diagnostics/Log.h"
#include "speech/SpeechdModes.h"
#include "speech/SpeechdProsody.h"
#include "speech/SpeechdSession.h"

#include <algorithm>
#include <array>

namespace nv::speech {

namespace {

// The server reports no phonemes: a plausible cycle of shapes while it speaks.
constexpr std::array mouthCycle{MouthShape::Wide2,  MouthShape::Medium, MouthShape::Wide1,
                                MouthShape::Narrow, MouthShape::Wide3,  MouthShape::Medium};
constexpr int mouthMs = 110;

} // namespace

SpeechdUtterance::SpeechdUtterance(const SpeechMode& mode, const QList<TextPiece>& pieces,
                                   int limitMs)
    : mode_(mode), pieces_(pieces) {
    connectLimit_.setSingleShot(true);
    connectLimit_.setInterval(limitMs);
    quiet_.setSingleShot(true);
    // The quiet timer runs only while a piece is out; any event restarts it then.
    quiet_.setInterval(limitMs);
    connect(&quiet_, &QTimer::timeout, this, &SpeechdUtterance::quiet);
    connect(&connectLimit_, &QTimer::timeout, this, [this] { fail(speechdNoAnswer()); });
    pause_.setSingleShot(true);
    connect(&pause_, &QTimer::timeout, this, &SpeechdUtterance::send);
    mouth_.setInterval(mouthMs);
    connect(&mouth_, &QTimer::timeout, this, &SpeechdUtterance::moveMouth);
}

SpeechdUtterance::~SpeechdUtterance() {
    ended_ = true;
    if (session_) {
        // Cancel only what is out; close in every case, so the session's thread ends.
        if (sent_)
            session_->cancel();
        session_->close();
    }
}

void SpeechdUtterance::start() {
    const bool anyText = std::any_of(pieces_.begin(), pieces_.end(), [](const TextPiece& p) {
        return !p.text.trimmed().isEmpty();
    });
    if (!anyText) {
        // Pauses alone need no server.
        connected_ = true;
        // Queued, so the signals that follow are emitted after start() returns, never inside it.
        QMetaObject::invokeMethod(this, &SpeechdUtterance::next, Qt::QueuedConnection);
        return;
    }
    session_ = SpeechdSession::start(this);
    connectLimit_.start();
}

void SpeechdUtterance::drain() {
    if (!session_)
        return;
    using Kind = SpeechdSession::Event::Kind;
    for (const SpeechdSession::Event& e : session_->takeEvents()) {
        // A handler or a slot can end the utterance mid-batch; the rest of the batch is then
        // ignored.
        if (ended_)
            return;
        // Whatever the server says shows it is there.
        asked_ = false;
        if (sent_)
            quiet_.start();
        switch (e.kind) {
        case Kind::Answered:
            break;
        case Kind::Connected:
            connected_ = true;
            connectLimit_.stop();
            next();
            break;
        case Kind::Failed:
            fail(QString::fromUtf8(e.text));
            break;
        case Kind::Begin:
            // Begin with no piece out is ignored.
            if (sent_) {
                begin();
                mouth_.start();
                moveMouth();
            }
            break;
        case Kind::Mark:
            if (const qsizetype w = speechdMarkWord(e.text, markup_.words.size());
                sent_ && w >= 0) {
                const SpeechdMarkup::Word& word = markup_.words.at(w);
                // Offset by the piece's position in the whole text: a piece at 40 and a word at 4
                // give 44.
                emit this->word(pieces_.at(piece_).position + word.position, word.length);
                // A slot on word() may have stopped the utterance.
                if (!ended_)
                    moveMouth();
            }
            break;
        case Kind::End:
            if (sent_) {
                // Cleared before next(), which sets it again if it sends another piece.
                sent_ = false;
                quiet_.stop();
                mouth_.stop();
                next();
            }
            break;
        case Kind::Cancelled:
            // Not ours (ours ends the text first): other speech took the server.
            if (sent_)
                fail(QStringLiteral("Speech Dispatcher cancelled the text for other speech"));
            break;
        }
    }
}

void SpeechdUtterance::begin() {
    if (!begun_) {
        begun_ = true;
        qCInfo(diagnostics::speech).noquote()
            << QStringLiteral("speech output: Speech Dispatcher speaks with %1").arg(mode_.voice);
        emit started();
    }
}

void SpeechdUtterance::next() {
    if (ended_)
        return;
    // With three pieces, the call after the third gives 3 and ends with finished().
    if (++piece_ >= pieces_.size()) {
        end(false);
        return;
    }
    const TextPiece& piece = pieces_.at(piece_);
    if (piece.pauseMs > 0) {
        begin();
        // begin() emits started(), whose slot may have ended the utterance.
        if (!ended_ && lastMouth_ != MouthShape::Closed) {
            lastMouth_ = MouthShape::Closed;
            emit mouth(MouthShape::Closed);
        }
        // The timer runs send(), which skips to next() when the piece has no text.
        pause_.start(piece.pauseMs);
        return;
    }
    send();
}

void SpeechdUtterance::send() {
    if (ended_)
        return;
    const TextPiece& piece = pieces_.at(piece_);
    // Blank pieces and, on the pauses-only path, every piece without a session are skipped.
    if (piece.text.trimmed().isEmpty() || !session_) {
        next();
        return;
    }
    markup_ = speechdMarkup(piece.text);
    const SpeechdProsody p = speechdProsody(piece.prosody, mode_);
    const SpeechdVoiceName name = speechdVoiceOf(mode_);
    session_->say(
        {name.module.toUtf8(), name.voice.toUtf8(), markup_.ssml, p.rate, p.pitch, p.volume});
    sent_ = true;
}

void SpeechdUtterance::quiet() {
    if (ended_ || !sent_)
        return;
    // A second silent period with the probe unanswered: the server counts as hung.
    if (asked_) {
        fail(speechdHung());
        return;
    }
    asked_ = true;
    session_->probe();
    quiet_.start();
}

void SpeechdUtterance::moveMouth() {
    // Steps through the six shapes in turn; only a change of shape is emitted.
    const MouthShape shape = mouthCycle[size_t(mouthStep_++) % mouthCycle.size()];
    if (shape != lastMouth_) {
        lastMouth_ = shape;
        emit mouth(shape);
    }
}

void SpeechdUtterance::fail(const QString& reason) {
    if (ended_)
        return;
    qCWarning(diagnostics::speech).noquote() << QStringLiteral("speech output: %1").arg(reason);
    // Set before end(), so the reason is there when stopped() goes out.
    setFailure(reason);
    end(true);
}

void SpeechdUtterance::stop() {
    if (!ended_)
        end(true);
}

void SpeechdUtterance::end(bool stopped) {
    ended_ = true;
    connectLimit_.stop();
    quiet_.stop();
    pause_.stop();
    mouth_.stop();
    if (session_) {
        // Only a stop cancels text that is out; a natural end has nothing left to cancel.
        if (stopped && sent_)
            session_->cancel();
        session_->close();
    }
    sent_ = false;
    if (stopped) {
        emit this->stopped();
        return;
    }
    // The mouth closes before finished().
    if (lastMouth_ != MouthShape::Closed) {
        lastMouth_ = MouthShape::Closed;
        emit mouth(MouthShape::Closed);
    }
    emit finished();
}

} // namespace nv::speech
