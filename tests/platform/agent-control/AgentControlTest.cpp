/*
 * Drives AgentControl against FakeAgentBackend, whose show, hide and speech end only when a test
 * calls finishTransition, finish or fail, so each stage of a request can be checked. A request is
 * started from the event loop rather than inside the call that queues it, which is why tests call
 * settle() before expecting it to run. The tests expect Status 2 while queued, 4 while running, 0
 * when done, 1 when failed and 3 when interrupted. They compare the backend's act log to check the
 * order of calls on the view and the voice.
 */
#include "FakeAgentBackend.h"
#include "QtApplicationEnvironment.h"

#include "agent/AgentControl.h"

#include <QApplication>
#include <QEventLoop>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace nv::agent;
using nv::agent::test::FakeAgentBackend;

namespace {

// The pointer is kept only so that the registration runs at static initialisation, before gtest
// starts any test.
const auto* const environment = ::testing::AddGlobalTestEnvironment(
    new nv::test::QtApplicationEnvironment("agent_control_tests"));

// Lets queued request starts run.
void settle() {
    QCoreApplication::processEvents();
    // Run twice so that events posted while the first pass runs are handled as well.
    QCoreApplication::processEvents();
}

class AgentControlTest : public ::testing::Test {
protected:
    // Declared before control so that it is built first; the control and the test share this
    // backend and its log.
    std::shared_ptr<FakeAgentBackend> backend = std::make_shared<FakeAgentBackend>();
    AgentControl control{backend};

    // Leaves a loaded, fully shown character with an empty act log, so later expectations see only
    // what follows.
    AgentCharacter* loadShown() {
        QString error;
        EXPECT_TRUE(control.load("NV_Agent", "/chars/test.acs", &error)) << error.toStdString();
        AgentCharacter* character = control.character("NV_Agent");
        auto shown = character->show();
        settle();
        backend->finishTransition();
        EXPECT_EQ(shown->Status(), 0);
        backend->log.acts.clear();
        return character;
    }
};

TEST_F(AgentControlTest, LoadFailuresLeaveTheCollectionAsItWas) {
    QString error;
    // The fake backend rejects any path not ending in .acs with a message that does not contain
    // the file name, so the name checked below must be added by the control.
    EXPECT_FALSE(control.load("NV_Agent", "/chars/readme.txt", &error));
    EXPECT_TRUE(error.contains("readme.txt")) << error.toStdString();
    EXPECT_TRUE(error.contains("not a character file")) << error.toStdString();
    EXPECT_EQ(control.character("NV_Agent"), nullptr);

    ASSERT_TRUE(control.load("NV_Agent", "/chars/a.acs", &error));
    AgentCharacter* first = control.character("NV_Agent");
    // The path is valid this time, but the id is taken: the first character must stay in place.
    EXPECT_FALSE(control.load("NV_Agent", "/chars/b.acs", &error));
    EXPECT_TRUE(error.contains("already loaded")) << error.toStdString();
    EXPECT_EQ(control.character("NV_Agent"), first);
    EXPECT_GT(first->width(), 0);

    control.unload("NV_Agent");
    EXPECT_EQ(control.character("NV_Agent"), nullptr);
    control.unload("NV_Agent"); // unknown ids are ignored
}

TEST_F(AgentControlTest, RequestsRunOneAfterAnotherInOrder) {
    QString error;
    ASSERT_TRUE(control.load("NV_Agent", "/chars/test.acs", &error));
    AgentCharacter* character = control.character("NV_Agent");
    character->setTtsModeId("{MODE}");

    auto shown = character->show();
    auto first = character->speak("\\spd=150\\\\pit=100\\one two");
    auto second = character->speak("three");
    EXPECT_EQ(shown->Status(), 2) << "nothing starts inside the call";
    EXPECT_EQ(first->Status(), 2);

    settle();
    // The show is running but not done, because the fake view holds its completion until
    // finishTransition is called.
    EXPECT_EQ(shown->Status(), 4);
    EXPECT_EQ(first->Status(), 2);
    backend->finishTransition();
    EXPECT_EQ(shown->Status(), 0);
    EXPECT_TRUE(character->isVisible());

    settle();
    // The first speak starts only after the show has finished and a further settle has run; the
    // second speak stays queued.
    EXPECT_EQ(first->Status(), 4);
    EXPECT_EQ(second->Status(), 2);
    emit backend->lastSpeech->word(4, 3);
    emit backend->lastSpeech->mouth(nv::acs::MouthShape::Medium);
    backend->lastSpeech->finish();
    EXPECT_EQ(first->Status(), 0);
    settle();
    backend->lastSpeech->finish();
    EXPECT_EQ(second->Status(), 0);

    // The voice gets the tagged text with the chosen mode, while the balloon shows it with the
    // tags removed. Word and mouth events reach the view as they come, and each text closes its
    // balloon.
    const QStringList expected = {"show",
                                  "say \\spd=150\\\\pit=100\\one two [{MODE}]",
                                  "balloon one two",
                                  "word 4 3",
                                  "mouth 5",
                                  "balloon end",
                                  "say three [{MODE}]",
                                  "balloon three",
                                  "balloon end"};
    EXPECT_EQ(backend->log.acts, expected);
}

TEST_F(AgentControlTest, AFailedSpeakDoesNotHoldUpTheQueue) {
    AgentCharacter* character = loadShown();
    // The fake voice refuses any text containing unsayable, so this request fails when it starts,
    // and the next one starts on the following settle.
    auto failed = character->speak("unsayable");
    auto next = character->speak("next");
    settle();
    EXPECT_EQ(failed->Status(), 1);
    settle();
    EXPECT_EQ(next->Status(), 4);

    // Cut off by its output (the sound server went away): failed, not waited for.
    auto after = character->speak("after");
    // A failure reported during speech ends the running request with 1 at once, without any
    // finish.
    backend->lastSpeech->fail();
    EXPECT_EQ(next->Status(), 1);
    settle();
    EXPECT_EQ(after->Status(), 4);
}

TEST_F(AgentControlTest, StopAllInterruptsTheCurrentRequestAndEmptiesTheQueue) {
    AgentCharacter* character = loadShown();
    auto speaking = character->speak("one");
    auto queued = character->speak("two");
    auto hiding = character->hide();
    settle();
    ASSERT_EQ(speaking->Status(), 4);

    // This marks the running request and every queued one with 3, and tells the voice to stop,
    // which the log records as silence.
    character->stopAll();
    EXPECT_EQ(speaking->Status(), 3);
    EXPECT_EQ(queued->Status(), 3);
    EXPECT_EQ(hiding->Status(), 3);
    EXPECT_EQ(character->queuedCount(), 0);
    EXPECT_TRUE(backend->log.acts.contains("silence"));
    EXPECT_TRUE(character->isVisible());

    // A late word from the stopped text changes nothing; later requests run as usual.
    backend->lastSpeech->finish();
    auto after = character->speak("three");
    settle();
    EXPECT_EQ(after->Status(), 4);
}

TEST_F(AgentControlTest, StopAllDuringShowLeavesTheCharacterShown) {
    QString error;
    ASSERT_TRUE(control.load("NV_Agent", "/chars/test.acs", &error));
    AgentCharacter* character = control.character("NV_Agent");
    auto shown = character->show();
    settle();
    // The fake view's cancelTransition drops the stored completion, so the finishTransition below
    // has nothing to call.
    character->stopAll();
    EXPECT_EQ(shown->Status(), 3);
    EXPECT_TRUE(character->isVisible());
    backend->finishTransition(); // the cancelled transition's end is not reported
    EXPECT_EQ(shown->Status(), 3);
}

TEST_F(AgentControlTest, UnloadEndsAWaitOnItsRequest) {
    AgentCharacter* character = loadShown();
    auto speaking = character->speak("a long line");
    QEventLoop loop;
    QObject::connect(speaking.get(), &AgentRequest::finished, &loop, &QEventLoop::quit);
    // Queued so that the unload runs inside loop.exec(). Unloading before exec would emit finished
    // to a loop that is not yet running, and exec would then wait with nothing to end it.
    QMetaObject::invokeMethod(
        &control, [this] { control.unload("NV_Agent"); }, Qt::QueuedConnection);
    loop.exec();
    EXPECT_EQ(speaking->Status(), 3);
    EXPECT_EQ(control.character("NV_Agent"), nullptr);
}

TEST_F(AgentControlTest, UnloadFromInsideTheCharactersOwnEventIsSafe) {
    loadShown();
    QObject::connect(&control, &AgentControl::dblClick, &control,
                     [this](const QString& id) { control.unload(id); });
    emit backend->lastView->doubleClicked(1, 0, 10, 20);
    EXPECT_EQ(control.character("NV_Agent"), nullptr);
    settle();
}

TEST_F(AgentControlTest, CommandsAndDoubleClicksArriveWithTheCharacterId) {
    AgentCharacter* character = loadShown();
    EXPECT_TRUE(character->addCommand({"Stop", "Stop"}));
    // Captions are compared without regard to case: stop clashes with Stop, and only the first one
    // reaches the view.
    EXPECT_FALSE(character->addCommand({"stop", "Again"}));
    ASSERT_EQ(backend->log.commands.size(), 1);
    EXPECT_EQ(backend->log.commands[0].caption, "Stop");

    QSignalSpy commands(&control, &AgentControl::command);
    QSignalSpy clicks(&control, &AgentControl::dblClick);
    emit backend->lastView->commandChosen("Stop");
    emit backend->lastView->doubleClicked(1, 2, 30, 40);
    ASSERT_EQ(commands.size(), 1);
    // Each signal carries the character id first, followed by the view's arguments unchanged.
    EXPECT_EQ(commands[0], (QVariantList{"NV_Agent", "Stop"}));
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks[0], (QVariantList{"NV_Agent", 1, 2, 30, 40}));
}

} // namespace
