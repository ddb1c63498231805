/*
 * Runs the espeak and flite engines for real. Their modes must have sane ranges and ids that stay
 * the same across processes. Speaking must give audible audio that obeys speed, pitch, volume and
 * pause tags, report word positions in the tagged text, stop on demand and pace its events at
 * playback speed. speakToWav is the shared path: it builds a SpeechChannel on the one registry,
 * records word and mouth signals, waits for finished and reads the WAV back. Parametrised tests
 * run once per engine, and a death test checks a missing espeak data path in a fresh process.
 */
#include "CoreApplication.h"
#include "WavFile.h"

#include "diagnostics/Log.h"
#include "speech/EngineRegistry.h"
#include "speech/SpeechChannel.h"
#include "speech/SpeechEnumerator.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "CaseName.h"

#include <gtest/gtest.h>

#include <set>

namespace nv::speech {
namespace {

// One registry for the whole program: the engines wrap process-wide libraries.
EngineRegistry& engines() {
    // A function-local static, so it is built on first use and every test shares the same engines
    // and the same mode list.
    static EngineRegistry registry(EngineRegistry::enginesFromList(u"espeak,flite"));
    return registry;
}

// The US English mode of an engine ("espeak" or "flite").
SpeechMode englishMode(const QString& engine) {
    for (const SpeechMode& m : engines().modes()) {
        // The first mode of that engine with language id 1033 is taken.
        if (m.engine == engine && m.languageId == 1033)
            return m;
    }
    // ADD_FAILURE does not end the test, so the caller gets an empty mode and goes on to fail its
    // own checks.
    ADD_FAILURE() << "no US English mode of " << engine.toStdString();
    return {};
}

// What one speakToWav run left behind: the decoded file, each word signal as a position and length
// in the given text, and the number of mouth signals.
struct Spoken {
    test::Wav wav;
    QList<std::pair<qsizetype, qsizetype>> words;
    int mouths = 0;
};

// Speaks to a fresh WAV file and waits for the end.
Spoken speakToWav(const SpeechMode& mode, const QString& text) {
    nv::test::ensureCoreApplication();
    // Counts across every call in the process, so each output file gets its own name.
    static int serial = 0;
    // The directory and its file are removed when the function returns, after readWav has loaded
    // the audio.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out%1.wav").arg(++serial));
    SpeechChannel channel(engines());
    channel.setAudioTarget({AudioTarget::Kind::Wav, path});
    Spoken spoken;
    // The channel is the context object, so these lambdas, which capture spoken by reference, are
    // disconnected when the channel is destroyed.
    QObject::connect(&channel, &SpeechChannel::word, &channel, [&](qsizetype at, qsizetype n) {
        spoken.words.append({at, n});
    });
    QObject::connect(&channel, &SpeechChannel::mouth, &channel, [&] { ++spoken.mouths; });
    QSignalSpy finished(&channel, &SpeechChannel::finished);
    EXPECT_TRUE(channel.speak(mode.bracedModeId(), text));
    // Waits up to 20 seconds; if it times out the test fails, but the file is still read.
    EXPECT_TRUE(finished.wait(20000));
    spoken.wav = test::readWav(path);
    return spoken;
}

TEST(RealEngines, OfferModesWithSaneRanges) {
    for (const char* key : {"espeak", "flite"}) {
        int count = 0;
        for (const SpeechMode& m : engines().modes()) {
            if (m.engine != key)
                continue;
            ++count;
            EXPECT_FALSE(m.productName.isEmpty());
            EXPECT_FALSE(m.speaker.isEmpty());
            EXPECT_NE(m.languageId, 0) << m.speaker.toStdString();
            EXPECT_FALSE(m.modeId.isNull());
            EXPECT_LT(m.minPitch, m.maxPitch);
            EXPECT_LT(m.minSpeed, m.maxSpeed);
            // Volume must span exactly 0 to 65535 in every mode, while the pitch and speed ranges
            // may differ from mode to mode.
            EXPECT_EQ(m.minVolume, 0);
            EXPECT_EQ(m.maxVolume, 65535);
            EXPECT_GT(m.minSpeed, 0);
            EXPECT_GE(m.defaultPitch, m.minPitch);
            EXPECT_LE(m.defaultPitch, m.maxPitch);
            EXPECT_GE(m.defaultSpeed, m.minSpeed);
            EXPECT_LE(m.defaultSpeed, m.maxSpeed);
        }
        EXPECT_GT(count, 0) << key;
    }
    // Ids are compared as text across both engines, so no two modes anywhere may share one.
    std::set<QString> ids;
    for (const SpeechMode& m : engines().modes())
        EXPECT_TRUE(ids.insert(m.modeIdText()).second)
            << "duplicate id " << m.modeIdText().toStdString();
}

TEST(RealEngines, ModeIdsAreTheSameInEveryProcess) {
    // Two separate runs of the listing tool, and this process, agree on every id.
    nv::test::ensureCoreApplication();
    // The listing tool is looked for in the same directory as the test binary.
    const QString tool = QCoreApplication::applicationDirPath() + "/narravox-voices";
    // Each call starts a fresh process, so equal outputs show that the listing is the same from
    // run to run.
    auto list = [&] {
        QProcess p;
        p.start(tool, {});
        EXPECT_TRUE(p.waitForFinished(30000)) << p.errorString().toStdString();
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    const QString first = list();
    EXPECT_EQ(first, list());
    SpeechEnumerator e(engines());
    ASSERT_GT(e.count(), 0);
    // Enumerator indexes run from 1 to count inclusive.
    for (std::int32_t i = 1; i <= e.count(); ++i)
        EXPECT_TRUE(first.contains(e.modeId(i))) << e.modeId(i).toStdString();
}

class EachEngine : public testing::TestWithParam<const char*> {};

TEST_P(EachEngine, SpeaksAudibleAudioThatShrinksWhenFaster) {
    const SpeechMode mode = englishMode(GetParam());
    const Spoken slow = speakToWav(mode, QStringLiteral("\\Spd=100\\Hello world"));
    const Spoken fast = speakToWav(mode, QStringLiteral("\\Spd=300\\Hello world"));
    EXPECT_GT(slow.wav.peak(), 1000);
    EXPECT_GT(fast.wav.peak(), 1000);
    EXPECT_GT(slow.wav.seconds(), 0.3);
    // The faster run must be under 70% of the slower one's length: for example, 2.0 s at speed 100
    // allows at most 1.4 s at speed 300.
    EXPECT_LT(fast.wav.seconds(), slow.wav.seconds() * 0.7);
}

TEST_P(EachEngine, PitchTagRaisesThePitch) {
    const SpeechMode mode = englishMode(GetParam());
    // Measuring a quarter in from each end keeps both values inside the range: for 50..400 the
    // quarter is 350/4 = 87, giving 137 and 313.
    const std::int32_t quarter = (mode.maxPitch - mode.minPitch) / 4;
    const QString text = QStringLiteral("\\Pit=%1\\Hello there, how are you today");
    const double low = speakToWav(mode, text.arg(mode.minPitch + quarter)).wav.medianPitch();
    const double high = speakToWav(mode, text.arg(mode.maxPitch - quarter)).wav.medianPitch();
    EXPECT_GT(low, 0);
    // The higher setting must measure at least 30% above the lower one, and the lower must have a
    // detectable pitch at all.
    EXPECT_GT(high, low * 1.3) << low;
}

TEST_P(EachEngine, VolumeZeroIsSilence) {
    const Spoken quiet =
        speakToWav(englishMode(GetParam()), QStringLiteral("\\Vol=0\\Hello world"));
    // Zero volume still takes time: the file must run over 0.3 s, and every sample must be zero.
    EXPECT_GT(quiet.wav.seconds(), 0.3);
    EXPECT_EQ(quiet.wav.peak(), 0);
}

TEST_P(EachEngine, ReportsBothWordsInOrderAndMovesTheMouth) {
    using Words = QList<std::pair<qsizetype, qsizetype>>;
    // Positions are in the text as given, tags and all.
    const std::pair<const char*, Words> cases[] = {
        {"Hello world", {{0, 5}, {6, 5}}},
        {"\\Pit=150\\Hello world", {{9, 5}, {15, 5}}},
        {"Hello \\Spd=200\\world", {{0, 5}, {15, 5}}},
        {"na\u00efve world", {{0, 5}, {6, 5}}},
    };
    // "\Pit=150\" is 9 characters, so the words start at 9 and 15; in the third case the
    // 9-character tag after "Hello " puts "world" at 15. In the fourth, the accented letter is one
    // QString character, so the positions stay 0 and 6.
    for (const auto& [text, expected] : cases) {
        const Spoken s = speakToWav(englishMode(GetParam()), QString::fromUtf8(text));
        EXPECT_EQ(s.words, expected) << text;
        // More than two mouth signals per text are required.
        EXPECT_GT(s.mouths, 2) << text;
    }
}

TEST_P(EachEngine, PauseTagAddsSilence) {
    const SpeechMode mode = englishMode(GetParam());
    const double plain = speakToWav(mode, QStringLiteral("one two")).wav.seconds();
    const double paused = speakToWav(mode, QStringLiteral("one \\Pau=800\\two")).wav.seconds();
    // An 800 ms pause tag must add more than 0.6 s over the untagged text.
    EXPECT_GT(paused, plain + 0.6);
}

TEST_P(EachEngine, MarkupInTheTextIsNotObeyed) {
    // As markup this would be five seconds of silence.
    const Spoken s =
        speakToWav(englishMode(GetParam()), QStringLiteral("a <break time=\"5s\"/> &amp; b"));
    EXPECT_GT(s.wav.peak(), 1000);
    // 4.5 s is below the 5 s break alone, so any run that obeyed the break as markup fails here.
    EXPECT_LT(s.wav.seconds(), 4.5);
}

TEST_P(EachEngine, StopsMidSentence) {
    nv::test::ensureCoreApplication();
    SpeechChannel channel(engines());
    // This target keeps playback at real time, so the long sentence is still playing when the
    // first word arrives.
    channel.setAudioTarget({AudioTarget::Kind::NullRealtime, {}});
    QSignalSpy words(&channel, &SpeechChannel::word);
    QSignalSpy stopped(&channel, &SpeechChannel::stopped);
    QSignalSpy finished(&channel, &SpeechChannel::finished);
    ASSERT_TRUE(channel.speak(englishMode(GetParam()).bracedModeId(),
                              QStringLiteral("This sentence is long enough that it is still being "
                                             "spoken when the test asks it to stop.")));
    // Waits for the first word, so the stop lands mid-sentence.
    ASSERT_TRUE(words.wait(10000));
    channel.stop();
    EXPECT_EQ(stopped.size(), 1); // silenced before stop() returned
    EXPECT_FALSE(channel.isSpeaking());
    const qsizetype heard = words.size();
    // 300 ms with no finished signal and no new word show that the stop ended the read-out for
    // good.
    EXPECT_FALSE(finished.wait(300));
    EXPECT_EQ(words.size(), heard);
    // The sentence has 18 words; fewer than 10 heard shows it was cut off early.
    EXPECT_LT(heard, 10);
}

TEST_P(EachEngine, PacesEventsAtPlaybackSpeed) {
    nv::test::ensureCoreApplication();
    SpeechChannel channel(engines());
    channel.setAudioTarget({AudioTarget::Kind::NullRealtime, {}});
    QElapsedTimer clock;
    QList<qint64> wordTimes;
    QObject::connect(&channel, &SpeechChannel::word, &channel,
                     [&] { wordTimes.append(clock.elapsed()); });
    QSignalSpy finished(&channel, &SpeechChannel::finished);
    // Started just before speak, so each recorded time is milliseconds since the request.
    clock.start();
    ASSERT_TRUE(channel.speak(englishMode(GetParam()).bracedModeId(),
                              QStringLiteral("Hello wonderful world")));
    ASSERT_TRUE(finished.wait(10000));
    ASSERT_EQ(wordTimes.size(), 3);
    // "wonderful" is well over a third of a second of audio: its successor cannot come
    // sooner when playback keeps real time (a slow machine only makes the gap longer).
    EXPECT_GE(wordTimes[2] - wordTimes[1], 300);
}

INSTANTIATE_TEST_SUITE_P(Engines, EachEngine, testing::Values("espeak", "flite"),
                         nv::test::ByValue());

// Each line uses a new channel on the same path, and the file must grow each time, so a later
// read-out appends to the file instead of replacing it.
TEST(RealEngines, ConsecutiveTextsAppendToOneWav) {
    nv::test::ensureCoreApplication();
    QTemporaryDir dir;
    const QString path = dir.filePath("lines.wav");
    const SpeechMode mode = englishMode("espeak");
    double total = 0;
    for (const char* line : {"one", "two"}) {
        SpeechChannel channel(engines());
        channel.setAudioTarget({AudioTarget::Kind::Wav, path});
        QSignalSpy finished(&channel, &SpeechChannel::finished);
        ASSERT_TRUE(channel.speak(mode.bracedModeId(), QString::fromLatin1(line)));
        ASSERT_TRUE(finished.wait(10000));
        const double now = test::readWav(path).seconds();
        EXPECT_GT(now, total);
        total = now;
    }
}

TEST(RealEnginesDeathTest, EspeakWithoutDataIsLeftOutWithAMessage) {
    // A fresh process: the library starts once per process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QTemporaryDir empty;
    // The exit code tells whether espeak was left out, and the last argument is a pattern matched
    // against what the child wrote to stderr.
    EXPECT_EXIT(
        {
            qputenv("ESPEAK_DATA_PATH", QDir(empty.path()).absolutePath().toLocal8Bit());
            nv::diagnostics::showWarnings();
            const bool none = EngineRegistry::enginesFromList(u"espeak").empty();
            std::exit(none ? 0 : 1);
        },
        testing::ExitedWithCode(0), "espeak-ng left out");
}

} // namespace
} // namespace nv::speech
