/*
 * Runs AgentControl over the desktop backend, using a character file written to a temporary
 * directory and a fake speech engine installed as the system's engines. It checks that load, show,
 * speak and hide complete, and that the engine receives the text and mode unchanged. It also
 * checks that load errors name the file, and that AgentSpeechChannel picks a mode through a fixed
 * order of fallbacks.
 */
#include "TestCharacter.h"

#include "agent/AgentControl.h"
#include "agent/AgentDesktopBackend.h"
#include "agent/AgentSpeechChannel.h"
#include "speech/EngineRegistry.h"
#include "speech/FakeEngine.h"

#include <QEventLoop>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace nv::agent;
namespace speech = nv::speech;

namespace {

// Returns at once for a finished request; otherwise it runs an event loop until the request
// finishes. There is no timeout, so a request that never ends hangs the test.
void waitFor(const AgentRequestPtr& request) {
    if (request->isFinished())
        return;
    QEventLoop loop;
    QObject::connect(request.get(), &AgentRequest::finished, &loop, &QEventLoop::quit);
    loop.exec();
}

class AgentDesktopBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("Tester.acs");
        ASSERT_TRUE(nv::acs::test::writeTestCharacter(path));
        english = speech::FakeEngine::makeMode("TruVoice", 1033, "Peter");
        german = speech::FakeEngine::makeMode("TruVoice", 1031, "Hans");
        engine = std::make_shared<speech::FakeEngine>(QList{german, english}, 1);
        // Replaces the system engines for this test; TearDown restores them from the environment.
        speech::EngineRegistry::system().setEngines({engine});
    }
    void TearDown() override { speech::EngineRegistry::system().resetFromEnvironment(); }

    QTemporaryDir dir;
    QString path;
    speech::SpeechMode english, german;
    std::shared_ptr<speech::FakeEngine> engine;
    // Built with the fixture, before SetUp installs the fake engine, yet the speak below is still
    // expected to reach that engine.
    AgentControl control{desktopAgentBackend()};
};

TEST_F(AgentDesktopBackendTest, LoadsShowsSpeaksAndHidesACharacterFile) {
    QString error;
    ASSERT_TRUE(control.load("NV_Agent", path, &error)) << error.toStdString();
    AgentCharacter* character = control.character("NV_Agent");
    EXPECT_EQ(character->width(), 48);
    EXPECT_EQ(character->name(), "Tester");

    waitFor(character->show());
    character->setTtsModeId(german.bracedModeId());
    const auto spoken = character->speak("\\spd=150\\\\pit=100\\\\vol=65535\\Good morning");
    waitFor(spoken);
    EXPECT_EQ(spoken->Status(), 0);
    const auto hidden = character->hide();
    waitFor(hidden);
    EXPECT_EQ(hidden->Status(), 0);

    // Show and hide send nothing to the engine, so only the one speak arrives.
    ASSERT_EQ(engine->requests().size(), 1);
    EXPECT_EQ(engine->requests()[0].modeId, german.bracedModeId());
    EXPECT_EQ(engine->requests()[0].text, "\\spd=150\\\\pit=100\\\\vol=65535\\Good morning");
}

TEST_F(AgentDesktopBackendTest, MissingOrDamagedFilesFailWithTheirReason) {
    QString error;
    EXPECT_FALSE(control.load("NV_Agent", dir.filePath("Nobody.acs"), &error));
    EXPECT_TRUE(error.contains("Nobody.acs")) << error.toStdString();

    QFile damaged(dir.filePath("Damaged.acs"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a character file at all");
    damaged.close();
    EXPECT_FALSE(control.load("NV_Agent", damaged.fileName(), &error));
    EXPECT_TRUE(error.contains("Damaged.acs")) << error.toStdString();
    // Neither failed load leaves a character under the id.
    EXPECT_EQ(control.character("NV_Agent"), nullptr);
}

TEST(AgentSpeechChannel, AnUnknownModeFallsBackToTheCharactersVoiceThenTheDefault) {
    const auto english = speech::FakeEngine::makeMode("TruVoice", 1033, "Peter");
    const auto german = speech::FakeEngine::makeMode("TruVoice", 1031, "Hans");
    speech::EngineRegistry::system().setEngines(
        {std::make_shared<speech::FakeEngine>(QList{german, english})});
    const QString unknown = "{00000000-1111-2222-3333-444444444444}";

    // Each case gives the character's own mode, the requested mode and the mode expected to be
    // used. A known request wins, and an empty or unknown request falls back to the character's
    // mode. If that is also empty or unknown, the English mode is used, even though German is
    // listed first.
    const struct {
        QString characterMode, requested, spoken;
    } cases[] = {
        {german.bracedModeId(), english.bracedModeId(), english.bracedModeId()},
        {german.bracedModeId(), "", german.bracedModeId()},
        {german.bracedModeId(), unknown, german.bracedModeId()},
        {"", unknown, english.bracedModeId()}, // the first English one
        {unknown, "not a mode id", english.bracedModeId()},
    };
    for (const auto& c : cases) {
        AgentSpeechChannel channel(c.characterMode);
        EXPECT_EQ(channel.resolveModeId(c.requested), c.spoken) << c.requested.toStdString();
    }

    speech::EngineRegistry::system().setEngines({});
    AgentSpeechChannel silent(german.bracedModeId());
    QString error;
    // With no engines registered, speak fails and reports why.
    EXPECT_FALSE(silent.speak("Hello", "", &error));
    EXPECT_FALSE(error.isEmpty());
    // This is not a fixture test, so it restores the engines itself.
    speech::EngineRegistry::system().resetFromEnvironment();
}

} // namespace
