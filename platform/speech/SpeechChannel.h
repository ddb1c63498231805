#pragma once
// Speaks one text at a time with a mode chosen by id, and reports its progress.
//
// speak() resolves the id (see EngineRegistry::resolveMode: an unknown or empty id
// falls back to the default mode), reads the speech tags and starts; it returns false,
// and emits nothing, only when there is no mode at all. Speaking again while a text is
// under way stops that one first (it emits stopped). Signals come on the thread that
// called speak(), from its event loop; the waits behind them are timers and queued
// calls, never polling. Word positions index the text as given to speak(), tags
// included, in UTF-16 units.

#include "speech/AudioTarget.h"
#include "speech/EngineRegistry.h"
#include "speech/MouthShape.h"
#include "speech/SpeechMode.h"
#include "speech/SpeechTags.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace nv::speech {

class Utterance;

class SpeechChannel : public QObject {
    Q_OBJECT
public:
    explicit SpeechChannel(QObject* parent = nullptr);
    SpeechChannel(EngineRegistry& registry, QObject* parent = nullptr);
    ~SpeechChannel() override;

    // Where audio goes; NARRAVOX_AUDIO by default.
    void setAudioTarget(const AudioTarget& target) { target_ = target; }
    const AudioTarget& audioTarget() const { return target_; }

    bool speak(const QString& modeId, const QString& text);
    // Speaks text in a mode already chosen, with its tags already read in that mode
    // (parseSpeechTags(text, mode)); false when the mode's engine is gone.
    bool speak(const SpeechMode& mode, const QString& text, const QList<TextPiece>& pieces);
    // Silences at once; emits stopped() before returning when a text was under way.
    void stop();
    bool isSpeaking() const { return current_ != nullptr; }
    // How far playback of the text under way has got, in samples; -1 when none is.
    qint64 playedSamples() const;
    // Why the last text was stopped by its output (the sound device was lost), for a
    // stopped() that came from no stop(); empty otherwise.
    const QString& failure() const { return failure_; }
    // The mode of the text under way, or of the last one.
    const std::optional<SpeechMode>& mode() const { return mode_; }

signals:
    void started();
    void word(qsizetype position, qsizetype length);
    void mouth(nv::speech::MouthShape shape);
    void finished();
    void stopped();

private:
    void release();

    EngineRegistry& registry_;
    AudioTarget target_;
    std::unique_ptr<Utterance> current_;
    std::optional<SpeechMode> mode_;
    QString failure_;
};

} // namespace nv::speech
