/*
 * Drives SpeechChannel through FakeEngine, which records each request and reports words at a set
 * pace per word. Each test makes sure a QCoreApplication exists first, because the channel's
 * signals are observed with QSignalSpy::wait, which runs the event loop. The tests cover word
 * offsets, stopping and replacing text, routing a mode to its own engine, reading a fake engine
 * from a JSON description, and building engines from a list string and from NARRAVOX_SPEECH.
 */
#include "CoreApplication.h"

#include "diagnostics/Log.h"
#include "speech/EngineRegistry.h"
#include "speech/FakeEngine.h"
#include "speech/SpeechChannel.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "CaseName.h"

#include <gtest/gtest.h>

namespace nv::speech {
namespace {

class FakeEngineTest : public testing::Test {
protected:
    void SetUp() override { nv::test::ensureCoreApplication(); }

    std::shared_ptr<FakeEngine> engine = std::make_shared<FakeEngine>(
        QList<SpeechMode>{FakeEngine::makeMode("TruVoice", 1033, "Peter")});
    // The registry holds the one engine, so an empty mode id ends up on its Peter mode.
    EngineRegistry registry{{engine}};
};

TEST_F(FakeEngineTest, RecordsTheTextAndReportsEachWord) {
    SpeechChannel channel(registry);
    QSignalSpy words(&channel, &SpeechChannel::word);
    QSignalSpy finished(&channel, &SpeechChannel::finished);
    QSignalSpy started(&channel, &SpeechChannel::started);

    const QString text = QStringLiteral("\\Spd=120\\Hello  big world");
    ASSERT_TRUE(channel.speak(QString(), text));
    ASSERT_TRUE(finished.wait(5000));

    EXPECT_EQ(started.size(), 1);
    ASSERT_EQ(words.size(), 3);
    // Hello starts at 9 with length 5; after two spaces big starts at 16 with length 3; world
    // starts at 20 with length 5.
    const qsizetype expected[][2] = {{9, 5}, {16, 3}, {20, 5}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(words.at(i).at(0).value<qsizetype>(), expected[i][0]);
        EXPECT_EQ(words.at(i).at(1).value<qsizetype>(), expected[i][1]);
    }
    const QList<FakeRequest> requests = engine->requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests.front().text, text);
    EXPECT_EQ(requests.front().modeId, engine->modes().front().bracedModeId());
    // The engine receives the text with its tag intact, and the speed also reaches the request's
    // prosody as 120.
    EXPECT_EQ(requests.front().prosody.speed, 120);
    EXPECT_FALSE(channel.isSpeaking());
}

TEST_F(FakeEngineTest, StopsMidTextWithoutFurtherEvents) {
    // At 40 ms per word, six words take long enough for stop() to land in the middle of the text.
    engine->setMsPerWord(40);
    SpeechChannel channel(registry);
    QSignalSpy words(&channel, &SpeechChannel::word);
    QSignalSpy stopped(&channel, &SpeechChannel::stopped);
    QSignalSpy finished(&channel, &SpeechChannel::finished);

    ASSERT_TRUE(channel.speak(QString(), QStringLiteral("one two three four five six")));
    ASSERT_TRUE(words.wait(5000));
    channel.stop();
    // stopped is emitted during stop() itself, before any event loop runs.
    EXPECT_EQ(stopped.size(), 1); // before stop() returns
    const qsizetype spoken = words.size();
    // A new spy counts only words reported after the stop.
    QSignalSpy more(&channel, &SpeechChannel::word);
    EXPECT_FALSE(more.wait(200)); // nothing after the stop
    // Fewer than six words shows the stop cut the text short.
    EXPECT_LT(spoken, 6);
    EXPECT_EQ(finished.size(), 0);
}

TEST_F(FakeEngineTest, SpeakingAgainStopsTheFirstText) {
    engine->setMsPerWord(40);
    SpeechChannel channel(registry);
    QSignalSpy stopped(&channel, &SpeechChannel::stopped);
    QSignalSpy finished(&channel, &SpeechChannel::finished);
    ASSERT_TRUE(channel.speak(QString(), QStringLiteral("a b c d e f")));
    // Speaking again while the first text runs stops it at once, so the second text is the only
    // one that later finishes.
    ASSERT_TRUE(channel.speak(QString(), QStringLiteral("g")));
    EXPECT_EQ(stopped.size(), 1);
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(finished.size(), 1);
}

TEST(FakeEngineTwice, EachModeSpeaksThroughItsOwnEngine) {
    nv::test::ensureCoreApplication();
    auto first =
        std::make_shared<FakeEngine>(QList<SpeechMode>{FakeEngine::makeMode("A", 1033, "a")});
    auto second =
        std::make_shared<FakeEngine>(QList<SpeechMode>{FakeEngine::makeMode("B", 1031, "b")});
    EngineRegistry registry({first, second});
    SpeechChannel channel(registry);
    // The mode id belongs to the second engine, so the request reaches only that engine.
    ASSERT_TRUE(channel.speak(second->modes().front().bracedModeId(), QStringLiteral("Hallo")));
    EXPECT_TRUE(first->requests().isEmpty());
    EXPECT_EQ(second->requests().size(), 1);
}

TEST(FakeEngineNoModes, SpeakFailsWithoutModes) {
    nv::test::ensureCoreApplication();
    EngineRegistry empty(std::vector<std::shared_ptr<SpeechEngine>>{});
    SpeechChannel channel(empty);
    // With no mode to speak with, speak fails and the channel stays idle.
    EXPECT_FALSE(channel.speak(QString(), QStringLiteral("nobody hears this")));
    EXPECT_FALSE(channel.isSpeaking());
}

struct JsonCase {
    const char* json;
    bool valid;
    friend void PrintTo(const JsonCase& c, std::ostream* os) {
        *os << testing::PrintToString(c.json);
    }
};

class FakeDescription : public testing::TestWithParam<JsonCase> {};

TEST_P(FakeDescription, IsReadOrRejectedWithAReason) {
    QString error;
    auto engine = FakeEngine::fromJson(GetParam().json, &error);
    // A valid description gives an engine and leaves error empty; an invalid one gives null and a
    // reason.
    EXPECT_EQ(engine != nullptr, GetParam().valid) << GetParam().json;
    EXPECT_EQ(error.isEmpty(), GetParam().valid) << error.toStdString();
}

// Rejected cases include empty text, a top-level array, an empty mode list, a mode without a
// speaker, a reversed pitch pair, a speed given as a string, a bound of 1e300, a fractional bound
// and a malformed modeId.
INSTANTIATE_TEST_SUITE_P(
    Files, FakeDescription,
    testing::Values(
        JsonCase{R"({"modes":[{"product":"TruVoice","language":1033,"speaker":"Peter"}]})", true},
        JsonCase{R"({"msPerWord":5,"modes":[{"product":"P","speaker":"S","pitch":[50,400],
                   "modeId":"{5A6B4C3D-0E1F-4A2B-9C8D-7E6F5A4B3C2D}"}]})",
                 true},
        JsonCase{"", false}, JsonCase{"[1,2]", false}, JsonCase{"{\"modes\":[]}", false},
        JsonCase{R"({"modes":[{"product":"P"}]})", false},
        JsonCase{R"({"modes":[{"product":"P","speaker":"S","pitch":[400,50]}]})", false},
        JsonCase{R"({"modes":[{"product":"P","speaker":"S","speed":"fast"}]})", false},
        JsonCase{R"({"modes":[{"product":"P","speaker":"S","pitch":[5,1e300]}]})", false},
        JsonCase{R"({"modes":[{"product":"P","speaker":"S","pitch":[5.5,10]}]})", false},
        JsonCase{R"({"modes":[{"product":"P","speaker":"S","modeId":"nope"}]})", false}),
    [](const auto& info) { return nv::test::caseName(info.index, info.param.json); });

TEST(FakeEngineFromEnvironment, DescribedByFileAndRecordsToFile) {
    nv::test::ensureCoreApplication();
    QTemporaryDir dir;
    const QString description = dir.filePath("fake.json");
    const QString record = dir.filePath("spoken.jsonl");
    {
        QFile f(description);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // record names the file that gets one JSON object per spoken request, one per line, with
        // its mode and text.
        f.write(QStringLiteral(R"({"record":"%1","modes":[
            {"product":"TruVoice","language":1033,"speaker":"Peter","speed":[50,250]},
            {"product":"TruVoice","language":1031,"speaker":"Hans"}]})")
                    .arg(record)
                    .toUtf8());
    }
    EngineRegistry registry(
        EngineRegistry::enginesFromList(QStringLiteral("none, fake:") + description));
    ASSERT_EQ(registry.modes().size(), 2);
    // A speed pair sets maxSpeed from its upper bound.
    EXPECT_EQ(registry.modes().at(0).maxSpeed, 250);
    EXPECT_EQ(registry.modes().at(1).speaker, "Hans");

    SpeechChannel channel(registry);
    QSignalSpy finished(&channel, &SpeechChannel::finished);
    const QString hans = registry.modes().at(1).bracedModeId();
    ASSERT_TRUE(channel.speak(hans, QStringLiteral("Guten Tag")));
    ASSERT_TRUE(finished.wait(5000));

    QFile f(record);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The first record line holds the request made above.
    const QJsonObject line = QJsonDocument::fromJson(f.readLine()).object();
    EXPECT_EQ(line.value("mode").toString(), hans);
    EXPECT_EQ(line.value("text").toString(), "Guten Tag");
}

// The reason is a diagnostic: silent in a host program, shown once switched on (as our
// own programs do).
TEST(FakeEngineFromEnvironment, AMissingFileLeavesTheEngineOut) {
    testing::internal::CaptureStderr();
    // A file that cannot be read leaves the engine out and, with warnings off, prints nothing.
    EXPECT_TRUE(EngineRegistry::enginesFromList(u"fake:/nonexistent/fake.json").empty());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a guest prints nothing";

    nv::diagnostics::showWarnings();
    testing::internal::CaptureStderr();
    // An unknown engine name is reported just like the missing file.
    auto engines = EngineRegistry::enginesFromList(u"fake:/nonexistent/fake.json,bogus");
    const std::string err = testing::internal::GetCapturedStderr();
    // The filter rules are reset straight after capturing, so later tests run with default
    // logging.
    QLoggingCategory::setFilterRules({});
    EXPECT_TRUE(engines.empty());
    EXPECT_NE(err.find("/nonexistent/fake.json"), std::string::npos) << err;
    EXPECT_NE(err.find("bogus"), std::string::npos) << err;
}

} // namespace
} // namespace nv::speech

namespace nv::speech {
namespace {

// What a library loaded with dlopen sees: only the environment reaches its registry.
TEST(SystemRegistry, FollowsTheEnvironment) {
    nv::test::ensureCoreApplication();
    QTemporaryDir dir;
    const QString description = dir.filePath("fake.json");
    {
        QFile f(description);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(R"({"modes":[{"product":"TruVoice","language":1033,"speaker":"Peter"}]})");
    }
    // Both the value and whether it was set are saved, because restoring an empty value is not the
    // same as unsetting it.
    const QByteArray saved = qgetenv("NARRAVOX_SPEECH");
    const bool wasSet = qEnvironmentVariableIsSet("NARRAVOX_SPEECH");
    // system() returns the one shared registry; resetting it re-reads NARRAVOX_SPEECH in place, so
    // references and channels made before the reset see the new engines.
    EngineRegistry& system = EngineRegistry::system();

    qputenv("NARRAVOX_SPEECH", ("fake:" + description).toLocal8Bit());
    system.resetFromEnvironment();
    ASSERT_EQ(system.modes().size(), 1);
    SpeechChannel channel; // the system registry
    QSignalSpy finished(&channel, &SpeechChannel::finished);
    // "{anything}" is not installed, so the channel falls back to the only mode and reports Peter
    // as the mode it spoke with.
    ASSERT_TRUE(channel.speak(QStringLiteral("{anything}"), QStringLiteral("Hi")));
    EXPECT_EQ(channel.mode()->speaker, "Peter");
    EXPECT_TRUE(finished.wait(5000));

    qputenv("NARRAVOX_SPEECH", "none");
    system.resetFromEnvironment();
    EXPECT_TRUE(system.modes().isEmpty());
    // The same channel now sees the emptied registry and cannot speak.
    EXPECT_FALSE(channel.speak(QString(), QStringLiteral("Hi")));

    if (wasSet)
        qputenv("NARRAVOX_SPEECH", saved);
    else
        qunsetenv("NARRAVOX_SPEECH");
    // A final reset makes the shared registry follow the restored environment for later tests.
    system.resetFromEnvironment();
}

} // namespace
} // namespace nv::speech
