/*
 * Tests the small non-modal message window that frmMsg::instance() hands out. The tests check its
 * fixed layout with and without a progress bar, its centring on the primary screen, that the
 * two-line import text fits, that it paints before SetMsg returns, and that one shared instance
 * lives until it is unloaded. Each test takes the instance, calls SetMsg(text, steps, flag) and
 * checks geometry. TearDown unloads the window and flushes deferred deletes, so every test starts
 * with a new window.
 */
#include "forms/frmMsg.h"
#include "Screenshots.h"
#include "forms/LibraryForms.h"
#include "settings/Texts.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

using nv::forms::frmMsg;

// Counts paint events a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;
    // Returns false so each paint still reaches the label; the filter only counts.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

class frmMsgTest : public ::testing::Test {
protected:
    void TearDown() override {
        frmMsg::unload();
        // Delivering the pending DeferredDelete events here destroys a window that unloading left
        // for later deletion, so no window survives into the next test.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(frmMsgTest, OneLineWithoutBarSitsCentredInTheWindow) {
    frmMsg& window = frmMsg::instance();
    // A step count of 0 shows no progress bar; the message alone fills the window at y 16.
    window.SetMsg(QStringLiteral("Loading Agents..."), 0, false);

    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isModal());
    EXPECT_EQ(window.size(), QSize(270, 46));
    EXPECT_FALSE(window.prgProgress()->isVisible());
    EXPECT_EQ(window.lblMsg()->geometry(), QRect(8, 16, 257, 33));
    EXPECT_EQ(window.lblMsg()->text(), QStringLiteral("Loading Agents..."));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // A tolerance of one pixel each way allows for rounding when the window's size and the
    // screen's size differ by an odd number.
    EXPECT_LE(std::abs(window.geometry().center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(window.geometry().center().y() - screen.center().y()), 1);
    saveScreenshot(window, QStringLiteral("frmMsg-message"));
}

TEST_F(frmMsgTest, BarBelowTheMessageFillsInItsSteps) {
    frmMsg& window = frmMsg::instance();
    // Seven steps show the bar with maximum 7 and move the label up from y 16 to y 8 to make room.
    window.SetMsg(QStringLiteral("Loading speech drivers..."), 7, false);

    QProgressBar* bar = window.prgProgress();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(window.lblMsg()->y(), 8);
    EXPECT_EQ(bar->geometry(), QRect(8, 24, 257, 17));
    EXPECT_EQ(bar->maximum(), 7);
    for (int step = 1; step <= 7; ++step) {
        bar->setValue(bar->value() + 1);
        if (step == 4)
            saveScreenshot(window, QStringLiteral("frmMsg-progress"));
    }
    EXPECT_EQ(bar->value(), bar->maximum());
    // The line above the bar is not hidden by it.
    const QFontMetrics metrics(window.lblMsg()->font());
    // With the label at y 8 and the bar at y 24, one line of the label's font may end at most one
    // pixel below the bar's top.
    EXPECT_LE(window.lblMsg()->y() + metrics.height(), bar->y() + 1);
}

TEST_F(frmMsgTest, TheTwoLineImportMessageIsFullyVisible) {
    frmMsg& window = frmMsg::instance();
    // The expected text below shows that texts 502 and 503 are joined by a newline.
    const QString message = nv::settings::bilingualLines(502, 503);
    window.SetMsg(message, 0, true);

    QLabel* label = window.lblMsg();
    EXPECT_EQ(label->y(), 8);
    EXPECT_EQ(label->text(),
              QStringLiteral("Importing old settings...\nAlte Einstellungen werden importiert..."));
    // The 1000-pixel-high box keeps the height from being capped, so the word-wrapped text is
    // measured in full against the label's real width and height.
    const QRect needed =
        QFontMetrics(label->font())
            .boundingRect(QRect(0, 0, label->width(), 1000),
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, label->text());
    EXPECT_LE(needed.width(), label->width());
    EXPECT_LE(needed.height(), label->height());
    EXPECT_LE(label->geometry().bottom(), window.height());
    saveScreenshot(window, QStringLiteral("frmMsg-import"));
}

TEST_F(frmMsgTest, PaintsBeforeReturningToTheCaller) {
    frmMsg& window = frmMsg::instance();
    PaintCounter counter;
    window.lblMsg()->installEventFilter(&counter);
    window.SetMsg(QStringLiteral("Loading Agents..."), 0, false);
    // The paint is counted while SetMsg runs, before the event loop gets another chance, so SetMsg
    // must paint the window before it returns.
    EXPECT_GT(counter.paints, 0);
    window.lblMsg()->removeEventFilter(&counter);
}

TEST_F(frmMsgTest, OneWindowPerThreadUntilUnloaded) {
    frmMsg& first = frmMsg::instance();
    first.SetMsg(QStringLiteral("one"), 3, false);
    frmMsg& again = frmMsg::instance();
    EXPECT_EQ(&first, &again);
    again.SetMsg(QStringLiteral("two"), 0, false);
    EXPECT_EQ(first.lblMsg()->text(), QStringLiteral("two"));
    // The second SetMsg, with 0 steps, hides the bar that the first call showed.
    EXPECT_FALSE(first.prgProgress()->isVisible());

    // QPointer becomes null once the window is deleted, so it can still be checked after the
    // deferred delete.
    QPointer<frmMsg> closed(&first);
    nv::forms::UnloadAllForms();
    EXPECT_FALSE(closed && closed->isVisible());
    EXPECT_EQ(nv::forms::findLibraryForm(QStringLiteral("frmMsg")), nullptr);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
    // Calling unload again after all forms were unloaded must do no harm.
    frmMsg::unload(); // harmless when closed
}

} // namespace
