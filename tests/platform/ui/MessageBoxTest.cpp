#include "ui/MessageBox.h"
#include "DismissWithoutAButton.h"
#include "TraceFile.h"
#include "ui/AutoAnswer.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace nv::ui;

class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        tracePath = dir.filePath(QStringLiteral("trace.txt"));
        qputenv("NARRAVOX_TRACE", tracePath.toUtf8());
    }
    void TearDown() override {
        qunsetenv("NARRAVOX_TRACE");
        qunsetenv("NARRAVOX_AUTO_ANSWER");
    }
    QStringList traceLines() const { return nv::test::traceLines(tracePath); }

    QTemporaryDir dir;
    QString tracePath;
};

TEST_F(MessageBoxTest, AutomaticAnswersInOrderThenTheDefaultButton) {
    qputenv("NARRAVOX_AUTO_ANSWER", "no, YES,ok,maybe");
    restartAutoAnswers();
    const QString title = QStringLiteral("Narravox");
    EXPECT_EQ(msgBox(QStringLiteral("Delete?"), vbYesNo + vbQuestion, title), vbNo);
    EXPECT_EQ(msgBox(QStringLiteral("Delete?"), vbYesNo + vbQuestion, title), vbYes);
    // "ok" is no button of a Yes/No box, "maybe" no answer at all: the default answers.
    EXPECT_EQ(msgBox(QStringLiteral("Delete?"), vbYesNo + vbDefaultButton2, title), vbNo);
    EXPECT_EQ(msgBox(QStringLiteral("Retry?"), vbRetryCancel, title), vbRetry);
    // Used up.
    EXPECT_EQ(msgBox(QStringLiteral("Save?"), vbYesNoCancel + vbDefaultButton3, title), vbCancel);
    EXPECT_EQ(msgBox(QStringLiteral("Stop"), vbCritical, title), vbOK);

    // A new list starts from its beginning.
    qputenv("NARRAVOX_AUTO_ANSWER", "cancel");
    EXPECT_EQ(msgBox(QStringLiteral("Go?"), vbOKCancel, title), vbCancel);

    const QStringList lines = traceLines();
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], QStringLiteral("msgbox\tNarravox\t36\tDelete?\t7"));
    EXPECT_EQ(lines[5], QStringLiteral("msgbox\tNarravox\t16\tStop\t1"));
    EXPECT_EQ(lines[6], QStringLiteral("msgbox\tNarravox\t1\tGo?\t2"));
}

TEST_F(MessageBoxTest, MultiLineTextIsTracedOnOneLine) {
    qputenv("NARRAVOX_AUTO_ANSWER", "");
    EXPECT_EQ(msgBox(QStringLiteral("one\r\ntwo"), vbOKOnly, QStringLiteral("T\tx")), vbOK);
    const QStringList lines = traceLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0], QStringLiteral("msgbox\tT\\tx\t0\tone\\r\\ntwo\t1"));
}

// Without automatic answers the box is shown: title, text, icon, buttons and the default
// match the style, and the button pressed is the result.
TEST_F(MessageBoxTest, ShownBoxMatchesItsStyle) {
    QString seenTitle, seenText;
    QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
    int buttonCount = 0;
    QString defaultText;
    QTimer::singleShot(0, qApp, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seenTitle = box->windowTitle();
        seenText = box->text();
        seenIcon = box->icon();
        buttonCount = int(box->buttons().size());
        defaultText = box->defaultButton() ? box->defaultButton()->text() : QString();
        box->button(QMessageBox::No)->click();
    });
    const int answer =
        msgBox(QStringLiteral("Shall the old settings be deleted?"),
               vbYesNoCancel + vbQuestion + vbDefaultButton2, QStringLiteral("Narravox"));
    EXPECT_EQ(answer, vbNo);
    EXPECT_EQ(seenTitle, QStringLiteral("Narravox"));
    EXPECT_EQ(seenText, QStringLiteral("Shall the old settings be deleted?"));
    EXPECT_EQ(seenIcon, QMessageBox::Question);
    EXPECT_EQ(buttonCount, 3);
    EXPECT_EQ(defaultText.remove(QLatin1Char('&')), QStringLiteral("No"));
    ASSERT_EQ(traceLines().size(), 1);
    EXPECT_EQ(traceLines()[0], QStringLiteral("msgbox\tNarravox\t291\tShall the old settings be "
                                              "deleted?\t7"));
}

TEST_F(MessageBoxTest, ShownBoxClosedByEscapeGivesItsEscapeAnswer) {
    QTimer::singleShot(0, qApp, [] {
        if (QWidget* box = QApplication::activeModalWidget())
            box->close();
    });
    EXPECT_EQ(msgBox(QStringLiteral("Go?"), vbOKCancel, QStringLiteral("Narravox")), vbCancel);
}

// A box whose only ways out are its buttons stays open on Escape and on its title bar's
// close button: Qt would otherwise take No, which may throw work away.
TEST_F(MessageBoxTest, ShownBoxWithoutEscapeAnswerStaysOpenUntilAButtonIsPressed) {
    struct Case {
        int style;
        QMessageBox::StandardButton pressed;
        int answer;
    } cases[] = {
        {vbYesNo + vbQuestion, QMessageBox::Yes, vbYes},
        {vbYesNo + vbQuestion + vbDefaultButton2, QMessageBox::No, vbNo},
        {vbAbortRetryIgnore, QMessageBox::Retry, vbRetry},
    };
    for (const Case& c : cases) {
        nv::test::Dismissal dismissal;
        QTimer::singleShot(
            0, qApp, [&] { dismissal = nv::test::dismissWithoutAButtonThenPress(c.pressed); });
        EXPECT_EQ(msgBox(QStringLiteral("Discard the text?"), c.style, QStringLiteral("T")),
                  c.answer)
            << c.style;
        EXPECT_TRUE(dismissal.openAfterEscape) << c.style;
        EXPECT_TRUE(dismissal.openAfterClose) << c.style;
    }
    // A box with Cancel still closes by Escape, with Cancel.
    QTimer::singleShot(0, qApp, [] {
        if (QWidget* box = QApplication::activeModalWidget())
            QTest::keyClick(box, Qt::Key_Escape);
    });
    EXPECT_EQ(msgBox(QStringLiteral("Save?"), vbYesNoCancel, QStringLiteral("T")), vbCancel);
}

// Where nobody can answer (no widgets on this thread, or a program that runs unattended),
// no box waits: the answer is the one that changes least.
TEST_F(MessageBoxTest, WithNobodyToAskTheAnswerChangesNothing) {
    struct Case {
        int style;
        int answer;
    } cases[] = {
        {vbYesNo + vbQuestion, vbNo},
        {vbYesNoCancel, vbCancel},
        {vbOKCancel, vbCancel},
        {vbCritical, vbOK},
    };
    for (const Case& c : cases) {
        int answer = 0;
        // Widgets belong to the application's thread; another thread has none.
        std::thread([&] {
            answer = msgBox(QStringLiteral("Delete?"), c.style, QStringLiteral("T"));
        }).join();
        EXPECT_EQ(answer, c.answer) << c.style;

        qputenv("NARRAVOX_UNATTENDED", "1");
        bool shown = false;
        QTimer::singleShot(0, qApp, [&shown] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                shown = true;
                box->close();
            }
        });
        EXPECT_EQ(msgBox(QStringLiteral("Delete?"), c.style, QStringLiteral("T")), c.answer)
            << c.style;
        qunsetenv("NARRAVOX_UNATTENDED");
        QCoreApplication::processEvents();
        EXPECT_FALSE(shown) << "an unattended program shows no box";
    }
}

} // namespace
