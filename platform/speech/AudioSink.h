#pragma once
// Where one utterance's samples go (16-bit mono PCM at one rate), and how far playback
// has got, which paces the word and mouth events. Used on the thread that speaks.

#include "speech/AudioTarget.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

namespace nv::speech {

class AudioSink {
public:
    virtual ~AudioSink() = default;

    virtual void open(int sampleRate) = 0;
    virtual void write(const QByteArray& pcm) = 0;
    // No more samples will come.
    virtual void endOfData() {}
    // Samples heard so far (never more than written).
    virtual qint64 playedSamples() const = 0;
    // False when playback keeps up with writing at once (events need no timing).
    virtual bool realtime() const = 0;
    // Silence now; nothing written is played afterwards.
    virtual void stop() = 0;
    // Why the output was lost (the sound server went away): nothing more will play, so
    // whoever waits for playback must give up. Empty while it plays.
    virtual QString failure() const { return {}; }

    // Called when playback moved on in a way the utterance cannot foresee by the clock
    // (a device that started late or ran dry).
    std::function<void()> onProgress;
};

std::unique_ptr<AudioSink> createAudioSink(const AudioTarget& target);

} // namespace nv::speech
