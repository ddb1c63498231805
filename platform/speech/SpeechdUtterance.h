#pragma once
// Speaking through Speech Dispatcher, which plays the sound itself. The pieces go to the
// server one after another, each as SSML with a mark before every word; a piece's end
// sends the next (after its pause, kept by a timer here). Word events come from the marks
// the module sends back; while the server speaks, the mouth moves on a timer (the server
// reports no phonemes) and closes when it ends. A stop cancels the message at once.
// A server that cannot be reached within a time bound, refuses the text or goes away
// ends the text with a failure; the next utterance connects anew. One that hangs keeps
// its socket open and says nothing: after a quiet spell it is asked something harmless,
// and no answer within the same time ends the text too.

#include "speech/SpeechMode.h"
#include "speech/SpeechTags.h"
#include "speech/SpeechdMarkup.h"
#include "speech/Utterance.h"

#include <QList>
#include <QTimer>

#include <memory>

namespace nv::speech {

class SpeechdSession;

class SpeechdUtterance : public Utterance {
    Q_OBJECT
public:
    // limitMs: how long the server may take to accept the connection, and to answer
    // when asked after a quiet spell of that length.
    SpeechdUtterance(const SpeechMode& mode, const QList<TextPiece>& pieces, int limitMs = 5000);
    ~SpeechdUtterance() override;

    void start() override;
    void stop() override;

private:
    Q_INVOKABLE void drain();
    void next();
    void send();
    void moveMouth();
    void fail(const QString& reason);
    void end(bool stopped);
    void begin();
    void quiet();

    SpeechMode mode_;
    QList<TextPiece> pieces_;
    std::shared_ptr<SpeechdSession> session_;
    qsizetype piece_ = -1;   // the piece under way
    SpeechdMarkup markup_;   // of that piece
    bool connected_ = false; // the server accepted the connection
    bool sent_ = false;      // the piece's message is with the server
    bool begun_ = false;
    bool ended_ = false;
    bool asked_ = false; // a probe is out after a quiet spell
    int mouthStep_ = 0;
    MouthShape lastMouth_ = MouthShape::Closed;
    QTimer connectLimit_;
    QTimer quiet_; // while a message is with the server: time since it last said something
    QTimer pause_;
    QTimer mouth_;
};

} // namespace nv::speech
