#pragma once
// The fake engine's speaking: a timer walks the words of the pieces.

#include "speech/SpeechTags.h"
#include "speech/Utterance.h"

#include <QList>
#include <QTimer>

namespace nv::speech {

class FakeUtterance : public Utterance {
    Q_OBJECT
public:
    // A non-empty outputFailure ends the text after its first word as a lost sound device
    // would, with that reason.
    FakeUtterance(const QList<TextPiece>& pieces, int msPerWord, QString outputFailure = {});

    void start() override;
    void stop() override;

private:
    struct Word {
        qsizetype position;
        qsizetype length;
    };
    void step();

    QList<Word> words_;
    qsizetype next_ = 0;
    bool begun_ = false;
    bool ended_ = false;
    QString outputFailure_;
    QTimer timer_;
};

} // namespace nv::speech
