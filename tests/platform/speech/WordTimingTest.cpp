// Word events of the real voices land where the words sound: each word is told when the
// audio written so far reaches the word's onset, found from the silence before it.
#include "CoreApplication.h"
#include "WavFile.h"

#include "speech/EngineRegistry.h"
#include "speech/SpeechChannel.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <vector>

namespace nv::speech {
namespace {

EngineRegistry& engines() {
    static EngineRegistry registry(EngineRegistry::enginesFromList(u"espeak,flite"));
    return registry;
}

// The first sample of each stretch of sound that follows at least minGapMs of silence
// (the audio's start counts as silence). Sound is a 5 ms window whose loudest sample
// reaches a tenth of the whole recording's peak.
std::vector<qint64> onsets(const test::Wav& wav, int minGapMs) {
    const qsizetype window = std::max(1, wav.rate / 200);
    const int threshold = std::max(1, wav.peak() / 10);
    const qint64 minGap = qint64(wav.rate) * minGapMs / 1000;
    std::vector<qint64> found;
    qint64 lastSound = -minGap - 1;
    for (qsizetype at = 0; at < qsizetype(wav.samples.size()); at += window) {
        int loudest = 0;
        const qsizetype end = std::min<qsizetype>(at + window, qsizetype(wav.samples.size()));
        qsizetype first = -1;
        for (qsizetype i = at; i < end; ++i) {
            const int level = std::abs(int(wav.samples[size_t(i)]));
            if (level >= threshold && first < 0)
                first = i;
            loudest = std::max(loudest, level);
        }
        if (loudest < threshold)
            continue;
        if (first - lastSound > minGap)
            found.push_back(first);
        lastSound = end;
    }
    return found;
}

TEST(WordTiming, EachWordIsToldWithinFiftyMillisecondsOfItsOnset) {
    nv::test::ensureCoreApplication();
    // Words apart by pauses far longer than any gap inside a word.
    const QString text = QStringLiteral(
        "Morning \\Pau=600\\ yellow \\Pau=600\\ window \\Pau=600\\ marble \\Pau=600\\ lemon");
    const QStringList words = {"Morning", "yellow", "window", "marble", "lemon"};
    for (const char* engine : {"espeak", "flite"}) {
        SCOPED_TRACE(engine);
        std::optional<SpeechMode> mode;
        for (const SpeechMode& m : engines().modes()) {
            if (m.engine == QLatin1String(engine) && m.languageId == 1033) {
                mode = m;
                break;
            }
        }
        ASSERT_TRUE(mode) << "no US English voice";
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("words.wav"));
        SpeechChannel channel(engines());
        channel.setAudioTarget({AudioTarget::Kind::Wav, path});
        QStringList told;
        std::vector<qint64> toldAt;
        QObject::connect(&channel, &SpeechChannel::word, &channel,
                         [&](qsizetype start, qsizetype length) {
                             told << text.mid(start, length);
                             toldAt.push_back(channel.playedSamples());
                         });
        QSignalSpy finished(&channel, &SpeechChannel::finished);
        ASSERT_TRUE(channel.speak(mode->bracedModeId(), text));
        ASSERT_TRUE(finished.wait(30000));

        const test::Wav wav = test::readWav(path);
        ASSERT_GT(wav.rate, 0);
        const std::vector<qint64> heard = onsets(wav, 250);
        ASSERT_EQ(told, words);
        ASSERT_EQ(heard.size(), size_t(words.size())) << "one stretch of sound per word";
        for (qsizetype i = 0; i < words.size(); ++i) {
            const double ms = double(toldAt[size_t(i)] - heard[size_t(i)]) * 1000.0 / wav.rate;
            EXPECT_LE(std::abs(ms), 50.0)
                << words[i].toStdString() << " told " << ms << " ms from its onset";
        }
    }
}

} // namespace
} // namespace nv::speech
