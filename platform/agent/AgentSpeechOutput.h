#pragma once
// What a character needs from the speech layer: say one text with its speech tags in
// a voice chosen by TTS mode id, report words and mouth shapes, and stop.

#include "acs/MouthShape.h"
#include "speech/SpeechTags.h"

#include <QObject>
#include <QString>

namespace nv::agent {

class AgentSpeechOutput : public QObject {
    Q_OBJECT
public:
    // Starts saying taggedText. An empty or unknown mode id falls back to the
    // character's own voice or the first installed one. Returns false with a sentence in
    // *error when nothing can be said at all; finished() follows a true result.
    virtual bool speak(const QString& taggedText, const QString& modeId, QString* error) = 0;
    // Ends the current text at once; finished() is not emitted for it.
    virtual void stop() = 0;
    // What the balloon shows of a text: what is spoken of it (speech::ShownText).
    virtual QString shownText(const QString& taggedText) const {
        return speech::ShownText(taggedText).text();
    }

signals:
    // The first sound of the text is on its way out.
    void started();
    // Ranges of the text with its speech tags removed.
    void word(qsizetype start, qsizetype length);
    void mouth(nv::acs::MouthShape shape);
    void finished();
    // The text ended before its end for a reason of the output (the sound device was
    // lost), not through stop(); finished() does not follow. The reason is a phrase
    // ("the sound device was lost while playing").
    void failed(const QString& reason);
};

} // namespace nv::agent
