#pragma once
// One text being spoken by one engine. Created by the engine, driven by SpeechChannel.
// Signals come on the thread that created it, in this order: started, then word and
// mouth events in text order, then exactly one of finished or stopped (a stop before
// the first audio gives stopped alone).

#include "speech/MouthShape.h"

#include <QObject>
#include <QString>

namespace nv::speech {

class Utterance : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Begins; every signal, including an immediate finish, comes from the event loop.
    virtual void start() = 0;
    // Silences at once and emits stopped() before returning, unless already ended.
    virtual void stop() = 0;
    // Why the output stopped the text by itself (the sound device was lost); empty when
    // it finished or stop() was called.
    const QString& failure() const { return failure_; }
    // Samples of this text played so far (written, for an output that does not keep time);
    // -1 when the engine has no samples of its own.
    virtual qint64 playedSamples() const { return -1; }

signals:
    void started();
    void word(qsizetype position, qsizetype length);
    void mouth(nv::speech::MouthShape shape);
    void finished();
    void stopped();

protected:
    void setFailure(const QString& reason) { failure_ = reason; }

private:
    QString failure_;
};

} // namespace nv::speech
