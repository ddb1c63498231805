/*
 * Checks AgentWindowView and CharacterWindow using the test character. A watched view plays its
 * show and hide animations through the event loop, while an unwatched view ends them before
 * returning. Speaking drives the balloon and the mouth drawn on the frame. runUntilDone covers
 * both cases, skipping the event loop when the completion already ran inside the call.
 */
#include "TestCharacter.h"

#include "agent/AgentWindowView.h"
#include "agent/Onlookers.h"

#include <QApplication>
#include <QEventLoop>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace nv::agent;

namespace {

// Goes through AcsWriter and Character::fromBytes, so the view gets a character read the same way
// as one loaded from a file.
nv::acs::Character testCharacter() {
    QString error;
    auto character = nv::acs::Character::fromBytes(
        nv::acs::AcsWriter::write(nv::acs::test::testCharacterFile()), &error);
    EXPECT_TRUE(character) << error.toStdString();
    return *character;
}

// Runs the event loop until done is called (the animations are a few frames long).
void runUntilDone(const std::function<void(AgentCharacterView::Done)>& start) {
    QEventLoop loop;
    bool done = false;
    start([&] {
        done = true;
        loop.quit();
    });
    // A completion that already ran inside start() called quit on a loop that was not running, so
    // running exec now would only end at the guard.
    if (!done) {
        QTimer::singleShot(5000, &loop, &QEventLoop::quit); // a guard, not a pace
        loop.exec();
    }
    ASSERT_TRUE(done);
}

TEST(AgentWindowView, ShowsSpeaksWithBalloonAndMouthAndHides) {
    AgentWindowView view(testCharacter());
    view.setWatched(true); // as on a desktop
    runUntilDone([&](auto done) { view.showCharacter(done); });
    CharacterWindow& window = view.window();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    ASSERT_FALSE(window.frame().isNull());
    EXPECT_EQ(qAlpha(window.frame().pixel(0, 0)), 0) << "outside the figure is transparent";
    EXPECT_EQ(qAlpha(window.frame().pixel(24, 24)), 255);

    view.beginSpeaking("Hello there, friend");
    ASSERT_NE(view.balloon(), nullptr);
    EXPECT_TRUE(view.balloon()->isVisible());
    view.showWord(6, 5);
    // showWord(6, 5) reaches the end of the word at 6 + 5 = 11 characters, so the balloon shows
    // the first 11: Hello there.
    EXPECT_EQ(view.balloon()->shownText(), "Hello there");

    // The open mouth differs from the closed one inside the mouth area.
    view.setMouth(nv::acs::MouthShape::Closed);
    const QImage closed = window.frame();
    view.setMouth(nv::acs::MouthShape::Wide4);
    // The 16x16 square at 16,26 is taken as the mouth area of the test character.
    EXPECT_NE(window.frame().copy(16, 26, 16, 16), closed.copy(16, 26, 16, 16));

    view.endSpeaking();
    runUntilDone([&](auto done) { view.hideCharacter(done); });
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(view.balloon()->isVisible());
}

TEST(AgentWindowView, CancelledShowEndsShownWithoutItsCompletion) {
    AgentWindowView view(testCharacter());
    view.setWatched(true);
    bool called = false;
    view.showCharacter([&] { called = true; });
    // Cancelling leaves the window shown, and the completion must not run, even after pending
    // events are processed.
    view.cancelTransition();
    EXPECT_TRUE(view.window().isVisible());
    QCoreApplication::processEvents();
    EXPECT_FALSE(called);
}

TEST(AgentWindowView, NobodyWatchingOffScreenOrARecording) {
    using Kind = nv::speech::AudioTarget::Kind;
    const struct {
        const char* platform;
        Kind audio;
        bool watched;
    } cases[] = {
        {"xcb", Kind::Device, true},        {"wayland", Kind::NullRealtime, true},
        {"xcb", Kind::Null, true},          {"xcb", Kind::Wav, false},
        {"offscreen", Kind::Device, false}, {"minimal", Kind::Device, false},
        {"offscreen", Kind::Wav, false},
    };
    // In these cases, someone watches only on xcb or wayland with audio other than a WAV file;
    // offscreen and minimal never count.
    for (const auto& c : cases)
        EXPECT_EQ(someoneWatches(QString::fromLatin1(c.platform), c.audio), c.watched)
            << c.platform << " " << int(c.audio);
}

TEST(AgentWindowView, UnwatchedShowAndHideEndBeforeTheyReturn) {
    // Frames of 60 s: played in real time, neither would end during the test.
    QString error;
    auto slow = nv::acs::Character::fromBytes(
        nv::acs::AcsWriter::write(nv::acs::test::testCharacterFile(60000)), &error);
    ASSERT_TRUE(slow) << error.toStdString();
    AgentWindowView view(*slow);
    ASSERT_FALSE(view.watched()) << "tests draw off screen";
    int done = 0;
    view.showCharacter([&] { ++done; });
    // Unwatched, the completion runs before showCharacter returns, so no 60 s frame is waited for.
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(view.window().isVisible());
    EXPECT_FALSE(view.window().frame().isNull()) << "the character stands in its rest pose";
    view.hideCharacter([&] { ++done; });
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(view.window().isVisible());
}

TEST(AgentWindowView, DoubleClickIsReportedWithButtonAndKeys) {
    AgentWindowView view(testCharacter());
    runUntilDone([&](auto done) { view.showCharacter(done); });
    QSignalSpy clicks(&view, &AgentCharacterView::doubleClicked);
    QTest::mouseDClick(&view.window(), Qt::LeftButton, Qt::ShiftModifier, QPoint(20, 22));
    ASSERT_EQ(clicks.size(), 1);
    // The left button with Shift arrives as 1, 1, followed by the click position in window
    // coordinates.
    EXPECT_EQ(clicks[0], (QVariantList{1, 1, 20, 22}));
}

} // namespace

namespace {

TEST(CharacterWindow, DraggingWithTheLeftButtonMovesIt) {
    CharacterWindow window(QSize(48, 48));
    window.move(100, 100);
    window.show();
    QSignalSpy moved(&window, &CharacterWindow::moved);
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(10, 10));
    // The move is sent by hand, with no button changing but the left one held, as a drag delivers
    // it.
    QMouseEvent drag(QEvent::MouseMove, QPointF(30, 25), window.mapToGlobal(QPointF(30, 25)),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(&window, &drag);
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(30, 25));
    EXPECT_EQ(moved.size(), 1);
    // The press at 10,10 and the move to 30,25 shift the window by 20,15 from 100,100.
    EXPECT_EQ(window.pos(), QPoint(120, 115));
}

} // namespace
