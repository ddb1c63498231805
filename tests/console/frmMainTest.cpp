/*
 * Drives the console main window against a fake speech object and scripted dialogs. Tests type
 * into the editor, click commands by key such as "FILE:SAVE", and check the title, which commands
 * are enabled, the files on disk, the fake's call log and the traced message boxes. Answers to
 * message boxes and file choices are queued in advance with `answer` and `pick`. Where real key
 * presses or modal boxes matter, a test clears NARRAVOX_AUTO_ANSWER and presses buttons from a
 * zero-delay timer. Many tests end by queuing "no", which answers the save question when the
 * changed window is closed on destruction.
 */
#include "ConsoleTestSupport.h"
#include "DismissWithoutAButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeySequence>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTimer>

#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace nv::console::test {
namespace {

class frmMainTest : public ConsoleTest {
protected:
    // keyClicks sends real key events, so the editor's change tracking and undo history see the
    // text as typed by a user.
    static void type(frmMain& window, const QString& text) {
        QTest::keyClicks(window.editor(), text);
    }
    // The anchor goes to `start` and the position to `end`, so equal values leave no selection.
    static void select(frmMain& window, int start, int end) {
        QTextCursor cursor = window.editor()->textCursor();
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        window.editor()->setTextCursor(cursor);
    }
    // A started console shown as the active window, so its shortcuts reach it.
    std::unique_ptr<frmMain> startActive() {
        // Shortcuts only reach an active window. A window that never becomes active returns
        // nullptr, so callers ASSERT on it rather than sending keys to nowhere.
        auto window = start();
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            return nullptr;
        return window;
    }
    // The message boxes shown: "<style>\t<text>" (title checked here).
    QStringList boxes() const {
        // Each traced line is "title\tstyle\ttext". The title must be the console's, and only
        // style and text are kept. value() gives an empty string for a missing field instead of
        // reading past the list.
        QStringList out;
        for (const QString& line : traced(QStringLiteral("msgbox"))) {
            const QStringList f = line.split(QLatin1Char('\t'));
            EXPECT_EQ(f.value(0), QStringLiteral("Narravox Console"));
            out << f.value(1) + QLatin1Char('\t') + f.value(2);
        }
        return out;
    }
};

// Checks the state right after start: an unnamed title, Save disabled in menu and toolbar, the
// wrapper described to the object, and no language question.
TEST_F(frmMainTest, StartsUnnamedWithSaveDisabledAndTheWrapperDescribed) {
    const auto window = start();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Unnamed - Narravox Console 2.0.3"));
    EXPECT_FALSE(enabled(*window, "FILE:SAVE"));
    EXPECT_FALSE(enabled(*window, "TOOLBAR:SAVE"));
    EXPECT_EQ(fake.wrapper("WrapperName"), QStringLiteral("Narravox Console"));
    EXPECT_EQ(fake.wrapper("WrapperVersion"), QStringLiteral("2.0.3"));
    // The wrapper's extra text must contain CRLF line breaks, not bare newlines.
    EXPECT_TRUE(fake.wrapper("WrapperAdditionalText").contains(QLatin1String("\r\n")));
    // Focus is accepted three ways, because the application reports no focus widget while none of
    // its windows is active.
    EXPECT_TRUE(window->editor()->hasFocus() || QApplication::focusWidget() == nullptr ||
                window->focusWidget() == window->editor());
    EXPECT_EQ(fake.calls.filter(QStringLiteral("ShowLanguageDlg")).size(), 0);
}

// Cancelling the language question ends start-up as a normal exit (status 0) with no box. The
// object is still told to stop and unload, and every reference is released.
TEST_F(frmMainTest, CancelledLanguageQuestionEndsWithoutSaveQuestion) {
    fake.language = -1;
    fake.languageDialogResult = Cancel;
    // The factory adds a reference before handing out the fake, as a COM creator does, so
    // references() counts exactly the window's holds.
    frmMain window([this](_Narravox** object) {
        fake.AddRef();
        *object = &fake;
        return S_OK;
    });
    EXPECT_FALSE(window.Form_Load());
    EXPECT_EQ(window.exitCode(), 0);
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_EQ(fake.calls, (QStringList{"ShowLanguageDlg -1 0", "StopSpeaking", "UnloadAgent"}));
    EXPECT_EQ(fake.references(), 0);
    // After that shutdown, a second Form_Load on the same window fails straight away.
    EXPECT_FALSE(window.Form_Load()); // a window started again after closing ends at once
}

// A language still at -1 after the dialog is treated as English, and the title stays English.
TEST_F(frmMainTest, LanguageStillUnsetAfterTheDialogCountsAsEnglish) {
    fake.language = -1;
    fake.languageAfterDialog = -1;
    const auto window = start();
    EXPECT_EQ(languageBase(), kEnglish);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Unnamed - Narravox Console 2.0.3"));
}

// A failing factory ends start-up with status 1 and one box that starts with style 16 and "cannot
// start".
TEST_F(frmMainTest, MissingLibraryEndsWithAMessageAndAFailureStatus) {
    frmMain window([](_Narravox** object) {
        *object = nullptr;
        return HRESULT(0x80040154); // class not registered
    });
    EXPECT_FALSE(window.Form_Load());
    EXPECT_EQ(window.exitCode(), 1);
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes().first().startsWith(QStringLiteral("16\tNarravox Console cannot start")));
}

// The first keystroke enables Save. Saving an unnamed document opens Save As with an empty
// proposed name, which is the single empty string traced. After writing, the title names the file
// and Save is disabled again.
TEST_F(frmMainTest, TypingEnablesSaveAndSaveOfUnnamedOpensSaveAs) {
    const auto window = start();
    type(*window, QStringLiteral("x"));
    EXPECT_TRUE(enabled(*window, "FILE:SAVE"));
    EXPECT_TRUE(enabled(*window, "TOOLBAR:SAVE"));
    pick(path(QStringLiteral("first.txt")));
    click(*window, "FILE:SAVE");
    EXPECT_EQ(traced(QStringLiteral("saveas")), QStringList{QString()});
    EXPECT_EQ(readFile(QStringLiteral("first.txt")), QByteArray("x"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("first.txt - Narravox Console 2.0.3"));
    EXPECT_FALSE(enabled(*window, "FILE:SAVE"));
}

// The RTF is shown as its plain text, with \'e9 decoded to é. Save never writes RTF: it opens Save
// As, writes UTF-8 (é as C3 A9), and makes the .txt the document, so the next Save needs no
// dialog.
TEST_F(frmMainTest, RtfDocumentIsSavedOnlyAsTextAndKeepsItsName) {
    const QString letter =
        writeFile(QStringLiteral("Letter.rtf"),
                  "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}\\f0\\b Dear\\b0  "
                  "Caf\\'e9,\\par see you.\\par}");
    const auto window = start();
    pick(letter);
    click(*window, "FILE:OPEN");
    EXPECT_EQ(window->editor()->toPlainText(), QStringLiteral("Dear Caf\u00e9,\nsee you.\n"));
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("Letter.rtf - ")));
    EXPECT_FALSE(enabled(*window, "FILE:SAVE"));
    EXPECT_EQ(window->editor(), window->focusWidget());

    type(*window, QStringLiteral("!"));
    const QString text = path(QStringLiteral("Letter.txt"));
    pick(text);
    click(*window, "FILE:SAVE");
    EXPECT_EQ(traced(QStringLiteral("saveas")), QStringList{text});
    EXPECT_TRUE(readFile(QStringLiteral("Letter.txt")).startsWith("!Dear Caf\xc3\xa9,\n"));
    // The document is now the text file; the letter itself is never overwritten.
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("Letter.txt - ")));
    EXPECT_EQ(window->documentName(), text);
    type(*window, QStringLiteral("?"));
    click(*window, "FILE:SAVE");
    EXPECT_EQ(traced(QStringLiteral("saveas")).size(), 1);
    EXPECT_TRUE(readFile(QStringLiteral("Letter.txt")).startsWith("!?Dear"));
    EXPECT_TRUE(readFile(QStringLiteral("Letter.rtf")).startsWith("{\\rtf1"));
}

// Rich Text Format is known by the bytes, not the name: a letter named .txt is not
// overwritten with plain text without the question that says so.
TEST_F(frmMainTest, RtfFileNamedTxtIsSavedOnlyAfterTheTextFileQuestion) {
    // The file holds RTF bytes under a .txt name. New asks the "in a text file" question, and Yes
    // opens Save As proposing letter.txt. Cancelling that abandons New and keeps the text, and
    // each later Save opens Save As again.
    const QByteArray rtf = "{\\rtf1\\ansi Dear friend,\\par}";
    const QString letter = writeFile(QStringLiteral("letter.txt"), rtf);
    const auto window = start();
    pick(letter);
    click(*window, "FILE:OPEN");
    type(*window, QStringLiteral("!"));
    answer("yes");
    pick(QStringLiteral("cancel"));
    click(*window, "FILE:NEW");
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("36\tThe file \"letter.txt\" was changed. Do you "
                                                  "want to save the changes in a text file?")});
    EXPECT_EQ(traced(QStringLiteral("saveas")), QStringList{letter});
    EXPECT_EQ(window->editor()->toPlainText(), QStringLiteral("!Dear friend,\n"));
    pick(QStringLiteral("cancel"));
    click(*window, "FILE:SAVE");
    EXPECT_EQ(traced(QStringLiteral("saveas")).size(), 2);
    EXPECT_EQ(readFile(QStringLiteral("letter.txt")), rtf);
}

// After Save As the document is the new file: its title, and where later Saves go.
TEST_F(frmMainTest, SaveAsOfANamedDocumentMakesItTheNewFile) {
    // Save As moves the document to copy.txt: its title, Save disabled, and later Saves written
    // there without a dialog, while notes.txt keeps "one".
    writeFile(QStringLiteral("notes.txt"), "one");
    const auto window = start();
    pick(path(QStringLiteral("notes.txt")));
    click(*window, "FILE:OPEN");
    type(*window, QStringLiteral("A"));
    pick(path(QStringLiteral("copy.txt")));
    click(*window, "FILE:SAVEAS");
    EXPECT_EQ(window->windowTitle(), QStringLiteral("copy.txt - Narravox Console 2.0.3"));
    EXPECT_EQ(window->documentName(), path(QStringLiteral("copy.txt")));
    EXPECT_FALSE(enabled(*window, "FILE:SAVE"));
    type(*window, QStringLiteral("B"));
    click(*window, "FILE:SAVE");
    EXPECT_EQ(traced(QStringLiteral("saveas")).size(), 1) << "Save writes without a dialog";
    EXPECT_EQ(readFile(QStringLiteral("copy.txt")), QByteArray("ABone"));
    EXPECT_EQ(readFile(QStringLiteral("notes.txt")), QByteArray("one"));
}

// A file from Windows goes back as it came while its characters fit; otherwise the user
// is told before it becomes UTF-8, and may keep the old file by cancelling.
TEST_F(frmMainTest, SaveKeepsTheEncodingTheFileWasReadIn) {
    // The file is Windows-1252. An added € still fits (byte 80), so it is written back in that
    // encoding without a box. An added ł does not fit: Cancel on the warning keeps the old bytes
    // and leaves the document unsaved, and OK writes UTF-8, keeping the CRLF.
    writeFile(QStringLiteral("old.txt"), "Caf\xe9\r\n");
    const auto window = start();
    pick(path(QStringLiteral("old.txt")));
    click(*window, "FILE:OPEN");
    window->editor()->insertPlainText(QStringLiteral("\u20ac"));
    click(*window, "FILE:SAVE");
    // The literal is split because "\x80Caf" would be read as one long hex escape, since C, a and
    // f are hex digits.
    EXPECT_EQ(readFile(QStringLiteral("old.txt")), QByteArray("\x80"
                                                              "Caf\xe9\r\n"));
    EXPECT_TRUE(boxes().isEmpty());

    window->editor()->insertPlainText(QStringLiteral("\u0142"));
    answer("cancel");
    click(*window, "FILE:SAVE");
    EXPECT_EQ(readFile(QStringLiteral("old.txt")), QByteArray("\x80"
                                                              "Caf\xe9\r\n"));
    EXPECT_FALSE(window->documentSaved());
    answer("ok");
    click(*window, "FILE:SAVE");
    EXPECT_EQ(boxes(),
              QStringList(2, QStringLiteral("49\tThe file \"old.txt\" was read as Windows-1252, "
                                            "which cannot hold every character of the text. It "
                                            "will be saved as UTF-8.")));
    // Split for the same reason: "\x82Caf" would otherwise run into one hex escape.
    EXPECT_EQ(readFile(QStringLiteral("old.txt")), QByteArray("\xe2\x82\xac\xc5\x82"
                                                              "Caf\xc3\xa9\r\n"));
    EXPECT_TRUE(window->documentSaved());
}

// A plain named text file gets the question without "in a text file". Yes writes it in place
// without a file dialog, since the only pick traced is the Open's, and New then leaves an empty
// unnamed document.
TEST_F(frmMainTest, NewOnAChangedTextFileAsksYesNoAndWritesWithoutADialog) {
    writeFile(QStringLiteral("notes.txt"), "one\r\ntwo");
    const auto window = start();
    pick(path(QStringLiteral("notes.txt")));
    click(*window, "FILE:OPEN");
    type(*window, QStringLiteral("A"));
    answer("yes");
    click(*window, "FILE:NEW");
    EXPECT_EQ(boxes(),
              QStringList{QStringLiteral("36\tThe file \"notes.txt\" was changed. Do you want to "
                                         "save the changes?")});
    EXPECT_EQ(traced(QStringLiteral("pick")).size(), 1); // the Open only
    EXPECT_EQ(readFile(QStringLiteral("notes.txt")), QByteArray("Aone\r\ntwo"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Unnamed - Narravox Console 2.0.3"));
    EXPECT_TRUE(window->editor()->toPlainText().isEmpty());
}

// Cancel on the close question keeps the window and the text, yet StopSpeaking and UnloadAgent are
// called once each and every reference is released. Answering No then lets the close go through.
TEST_F(frmMainTest, CloseWithChangesOffersCancelAndUnloadsTheAgentAllTheSame) {
    const auto window = start();
    window->show();
    type(*window, QStringLiteral("keep me"));
    answer("cancel");
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("35\tThe file \"Unnamed\" was changed. Do you "
                                                  "want to save the changes in a text file?")});
    EXPECT_EQ(fake.count(QStringLiteral("StopSpeaking")), 1);
    EXPECT_EQ(fake.count(QStringLiteral("UnloadAgent")), 1);
    EXPECT_EQ(fake.references(), 0);
    EXPECT_EQ(window->editor()->toPlainText(), QStringLiteral("keep me"));

    answer("no");
    EXPECT_TRUE(window->close());
}

// Escape or the close button on the New question is no answer: the question stays, the
// text is not thrown away.
TEST_F(frmMainTest, EscapeOnTheSaveQuestionThrowsNothingAway) {
    // Ctrl+N blocks in the modal question, so the helper runs from a timer inside it. It checks
    // that Escape and the title-bar close leave the box open, then presses Yes, and the queued
    // "cancel" pick cancels the Save As that follows.
    const auto window = startActive();
    ASSERT_TRUE(window);
    type(*window, QStringLiteral("draft"));
    qunsetenv("NARRAVOX_AUTO_ANSWER");
    pick(QStringLiteral("cancel"));
    nv::test::Dismissal dismissal;
    QTimer::singleShot(0, window.get(), [&] {
        // Yes, and then the Save As is cancelled.
        dismissal = nv::test::dismissWithoutAButtonThenPress(QMessageBox::Yes);
    });
    QTest::keyClick(window->editor(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(dismissal.openAfterEscape);
    EXPECT_TRUE(dismissal.openAfterClose);
    EXPECT_EQ(window->editor()->toPlainText(), QStringLiteral("draft"));
    EXPECT_FALSE(window->documentSaved());
    answer("no");
}

// The object is released by the cancelled close, so About has to create it again, and the new
// object must also be told the wrapper's name and version.
TEST_F(frmMainTest, AnObjectMadeAgainAfterACancelledCloseDescribesTheWrapperToo) {
    const auto window = start();
    window->show();
    type(*window, QStringLiteral("keep me"));
    answer("cancel");
    EXPECT_FALSE(window->close());
    EXPECT_EQ(fake.references(), 0);
    answer("ok");
    click(*window, "HELP:ABOUT");
    EXPECT_EQ(fake.count(QStringLiteral("ShowAboutDlg")), 1);
    EXPECT_EQ(fake.wrapper("WrapperName"), QStringLiteral("Narravox Console"));
    EXPECT_EQ(fake.wrapper("WrapperVersion"), QStringLiteral("2.0.3"));
    answer("no");
}

TEST_F(frmMainTest, ADamagedSettingsFileIsNamedWithTheWayToMendIt) {
    QDir().mkpath(path(QStringLiteral("config/narravox")));
    writeFile(QStringLiteral("config/narravox/user.reg"),
              "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software]\n"
              "this line is damaged\n");
    frmMain window([](_Narravox** object) {
        *object = nullptr;
        return HRESULT(0x80040154); // class not registered: the damage hid the registration
    });
    EXPECT_FALSE(window.Form_Load());
    EXPECT_EQ(window.exitCode(), 1);
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes().first().contains(QStringLiteral("the settings file is damaged")));
    EXPECT_TRUE(boxes().first().contains(path(QStringLiteral("config/narravox/user.reg")) +
                                         QStringLiteral(": line 4")))
        << boxes().first().toStdString();
    EXPECT_TRUE(boxes().first().contains(QStringLiteral("narravox-reg repair")));
}

// Yes on the close question followed by a cancelled Save As keeps the window open and the draft
// unchanged.
TEST_F(frmMainTest, CancelledSaveAsInTheCloseQuestionKeepsTheWindow) {
    const auto window = start();
    window->show();
    type(*window, QStringLiteral("draft"));
    answer("yes");
    pick(QStringLiteral("cancel"));
    EXPECT_FALSE(window->close());
    EXPECT_EQ(window->editor()->toPlainText(), QStringLiteral("draft"));
    answer("no");
    EXPECT_TRUE(window->close());
}

// Read-out of an empty text sends nothing. Selecting 6 to 11 of "Hello world" sends "world", and
// Select All sends both lines joined by CRLF. Every option field stays unset, shown as
// "[|||-1|-1|-1|-1|]".
TEST_F(frmMainTest, ReadOutSendsTheSelectionOrTheWholeTextWithEveryOptionUnset) {
    const auto window = start();
    click(*window, "FILE:READOUT");
    EXPECT_TRUE(fake.readOuts().isEmpty());
    type(*window, QStringLiteral("Hello world"));
    window->editor()->appendPlainText(QStringLiteral("again"));
    select(*window, 6, 11);
    click(*window, "TOOLBAR:READOUT");
    click(*window, "EDIT:SELECTALL");
    click(*window, "FILE:READOUT");
    EXPECT_EQ(fake.readOuts(),
              (QStringList{QStringLiteral("ReadOut world [|||-1|-1|-1|-1|]"),
                           QStringLiteral("ReadOut Hello world\r\nagain [|||-1|-1|-1|-1|]")}));
    EXPECT_TRUE(enabled(*window, "FILE:SAVE")); // reading does not change the document
}

// A reading can be stopped from the keyboard and the menus, which offer Stop only while
// one runs.
TEST_F(frmMainTest, EscapeAndStopEndAReadingInProgress) {
    // Stop is offered only during a reading. The fake's read-out hook checks that both Stop
    // commands are enabled, then stops by the way under test. Each way must add exactly one
    // StopSpeaking and leave Stop disabled afterwards.
    const auto window = startActive();
    ASSERT_TRUE(window);
    type(*window, QStringLiteral("a long text"));
    EXPECT_FALSE(enabled(*window, "FILE:STOP"));
    EXPECT_FALSE(enabled(*window, "TOOLBAR:STOP"));
    const struct {
        const char* how;
        std::function<void()> stop;
    } ways[] = {
        {"Escape", [&window] { QTest::keyClick(window->editor(), Qt::Key_Escape); }},
        {"menu", [&window] { window->commands()->click(QStringLiteral("FILE:STOP")); }},
        {"toolbar", [&window] { window->commands()->click(QStringLiteral("TOOLBAR:STOP")); }},
    };
    for (const auto& way : ways) {
        bool offered = false;
        fake.onReadOut = [&] {
            offered = enabled(*window, "FILE:STOP") && enabled(*window, "TOOLBAR:STOP");
            way.stop();
        };
        const int before = fake.count(QStringLiteral("StopSpeaking"));
        click(*window, "FILE:READOUT");
        EXPECT_TRUE(offered) << way.how;
        EXPECT_EQ(fake.count(QStringLiteral("StopSpeaking")), before + 1) << way.how;
        EXPECT_FALSE(enabled(*window, "FILE:STOP")) << way.how;
    }
    answer("no");
}

// The first failure comes with the object's own reason, which the box shows after the fixed
// prefix. The second has none, and the box falls back to the text NvComErrorText gives for the
// code.
TEST_F(frmMainTest, AFailedReadOutShowsTheObjectsReasonOrElseTheCodes) {
    const auto window = start();
    type(*window, QStringLiteral("Hello"));
    fake.readOutResult = E_FAIL;
    fake.readOutReason = QStringLiteral("The text could not be read aloud: the sound device "
                                        "was lost while playing.");
    click(*window, "FILE:READOUT");
    fake.readOutReason.clear();
    click(*window, "FILE:READOUT");
    EXPECT_EQ(boxes(),
              (QStringList{QStringLiteral("48\tNarravox could not carry out this command: "
                                          "The text could not be read aloud: the sound "
                                          "device was lost while playing."),
                           QStringLiteral("48\tNarravox could not carry out this command: ") +
                               QString::fromUtf8(NvComErrorText(E_FAIL))}));
}

// The window is closed from inside the read-out call. While the call's events run, one reference
// is still held for the call, and it is released only when the call returns.
TEST_F(frmMainTest, ClosingDuringAReadOutKeepsTheObjectAliveUntilTheCallReturns) {
    const auto window = start();
    window->show();
    type(*window, QStringLiteral("long text"));
    answer("no");
    fake.onReadOut = [&window] { window->close(); };
    click(*window, "FILE:READOUT");
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(fake.count(QStringLiteral("UnloadAgent")), 1);
    EXPECT_EQ(fake.referencesAfterReadOutEvents, 1); // the call's own reference
    EXPECT_EQ(fake.references(), 0);
}

// "no" answers the save question for the typed text. The missing file then brings a box, and the
// document, its text and its changed mark (*) stay.
TEST_F(frmMainTest, AnUnreadableFileIsReportedAndTheDocumentKept) {
    const auto window = start();
    type(*window, QStringLiteral("mine"));
    answer("no");
    pick(path(QStringLiteral("missing.txt")));
    click(*window, "FILE:OPEN");
    EXPECT_EQ(boxes().last(),
              QStringLiteral("48\tThe file could not be opened! Please close all other "
                             "applications, which use this file."));
    EXPECT_EQ(window->editor()->toPlainText(), QStringLiteral("mine"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("*Unnamed - Narravox Console 2.0.3"));
}

// What cannot be opened quickly or safely is refused with its reason; the document stays.
TEST_F(frmMainTest, FilesTheEditorCannotShowAreRefusedWithTheReason) {
    // A pipe would block a read, and a too-long line or too many lines are refused before loading.
    // Each case has its own message, and the typed document stays.
    const QString fifo = path(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString longLine =
        writeFile(QStringLiteral("long.txt"), QByteArray(kMaxLineLength + 1, 'x'));
    const QString manyLines =
        writeFile(QStringLiteral("lines.txt"), QByteArray("x\n").repeated(kMaxLines));
    const struct {
        QString file;
        QString message;
    } cases[] = {
        {fifo, QStringLiteral("\"%1\" is not a regular file (but a folder, a device, a pipe or a "
                              "socket). The editor opens only files.")
                   .arg(fifo)},
        {longLine, QStringLiteral("The file \"%1\" has a line too long to show: line 1 has "
                                  "5,001 characters, the editor shows lines of up to 5,000 "
                                  "characters.")
                       .arg(longLine)},
        {manyLines, QStringLiteral("The file \"%1\" has too many lines: 100,001, the editor "
                                   "shows up to 100,000 lines.")
                        .arg(manyLines)},
    };
    const auto window = start();
    type(*window, QStringLiteral("mine"));
    for (const auto& c : cases) {
        answer("no");
        pick(c.file);
        click(*window, "FILE:OPEN");
        EXPECT_EQ(boxes().last(), QStringLiteral("48\t") + c.message);
        EXPECT_EQ(window->editor()->toPlainText(), QStringLiteral("mine"));
        EXPECT_EQ(window->windowTitle(), QStringLiteral("*Unnamed - Narravox Console 2.0.3"));
    }
    // The German message groups thousands with a dot (100.001). English is set back afterwards, so
    // later tests get English texts.
    setLanguageBase(kGerman);
    answer("no");
    pick(manyLines);
    click(*window, "FILE:OPEN");
    EXPECT_TRUE(boxes().last().endsWith(
        QStringLiteral("hat zu viele Zeilen: 100.001, der Editor zeigt bis zu 100.000 Zeilen.")))
        << boxes().last().toStdString();
    setLanguageBase(kEnglish);
    answer("no");
}

// The next message box shown: its text noted, then `button` pressed.
void pressOnNextBox(QObject* context, QMessageBox::StandardButton button, QString* shown) {
    // The zero-delay callback runs inside the modal loop of the box that the next command opens.
    // With no modal box it records a non-fatal failure and returns.
    QTimer::singleShot(0, context, [button, shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            ADD_FAILURE() << "no message box is shown";
            return;
        }
        *shown = box->text();
        box->button(button)->click();
    });
}

// Another user's link in a shared folder: the save asks; Cancel writes nothing, OK saves
// in place of the link and leaves its target as it was.
TEST_F(frmMainTest, SavingThroughALinkOfAnotherUserAsksFirst) {
    // Planting a link owned by another user needs root. The shared folder gets mode 01777
    // (writable by all, sticky), and lchown changes the owner of the link itself, not of its
    // target.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to plant a link as a second user";
    const QString shared = path(QStringLiteral("shared"));
    ASSERT_TRUE(QDir().mkpath(shared));
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    const QString keep = writeFile(QStringLiteral("keep.txt"), "kept");
    const QString notes = shared + QStringLiteral("/notes.txt");
    ASSERT_TRUE(QFile::link(keep, notes));
    ASSERT_EQ(::lchown(QFile::encodeName(notes).constData(), 65534, 65534), 0);

    const auto window = start();
    // With Cancel, nothing is written and the link stays. With OK, a regular file takes the link's
    // place holding "new kept", while keep.txt, the target, keeps "kept".
    ASSERT_TRUE(window->LoadDocument(notes));
    type(*window, QStringLiteral("new "));
    qunsetenv("NARRAVOX_AUTO_ANSWER");
    QString shown;
    pressOnNextBox(window.get(), QMessageBox::Cancel, &shown);
    click(*window, "FILE:SAVE");
    EXPECT_EQ(shown, QStringLiteral("\"%1\" is a link to \"%2\", and the link or that file "
                                    "belongs to another user. Do you want to save the document "
                                    "as \"%1\" in place of the link? \"%2\" stays as it is.")
                         .arg(notes, keep));
    EXPECT_FALSE(window->documentSaved());
    EXPECT_EQ(readFile(QStringLiteral("keep.txt")), QByteArray("kept"));
    EXPECT_TRUE(QFileInfo(notes).isSymLink());

    shown.clear();
    pressOnNextBox(window.get(), QMessageBox::Ok, &shown);
    click(*window, "FILE:SAVE");
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_TRUE(window->documentSaved());
    EXPECT_EQ(readFile(QStringLiteral("keep.txt")), QByteArray("kept"));
    EXPECT_FALSE(QFileInfo(notes).isSymLink());
    EXPECT_EQ(readFile(QStringLiteral("shared/notes.txt")), QByteArray("new kept"));
    answer("no");
}

// a.txt and b.txt are two names of one file. Cancel and then OK each get the same question. Only
// OK saves, and b.txt keeps "old" even then, so saving replaces the file under this name instead
// of writing into the shared data.
TEST_F(frmMainTest, SavingAFileWithOtherNamesSaysTheyKeepTheOldText) {
    const QString file = writeFile(QStringLiteral("a.txt"), "old");
    ASSERT_EQ(::link(QFile::encodeName(file).constData(),
                     QFile::encodeName(path(QStringLiteral("b.txt"))).constData()),
              0);
    const auto window = start();
    ASSERT_TRUE(window->LoadDocument(file));
    type(*window, QStringLiteral("new "));
    qunsetenv("NARRAVOX_AUTO_ANSWER");
    for (const auto button : {QMessageBox::Cancel, QMessageBox::Ok}) {
        QString shown;
        pressOnNextBox(window.get(), button, &shown);
        click(*window, "FILE:SAVE");
        EXPECT_EQ(shown, QStringLiteral("The file \"%1\" has 1 more name(s) (hard links). Saving "
                                        "replaces the file under this name only; the other names "
                                        "keep the old text. Do you want to save?")
                             .arg(file));
        EXPECT_EQ(window->documentSaved(), button == QMessageBox::Ok);
        EXPECT_EQ(readFile(QStringLiteral("a.txt")),
                  button == QMessageBox::Ok ? QByteArray("new old") : QByteArray("old"));
        EXPECT_EQ(readFile(QStringLiteral("b.txt")), QByteArray("old"));
    }
    answer("no");
}

// Save As into a folder that does not exist brings one box naming the file and a reason. The
// document stays unsaved and marked with *.
TEST_F(frmMainTest, FailedWriteNamesTheFileAndLeavesTheDocumentUnsaved) {
    const auto window = start();
    type(*window, QStringLiteral("text"));
    const QString target = path(QStringLiteral("no/such/folder/out.txt"));
    pick(target);
    click(*window, "FILE:SAVEAS");
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes().first().startsWith(
        QStringLiteral("48\tThe file \"%1\" could not be saved: ").arg(target)));
    EXPECT_FALSE(window->documentSaved());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("*Unnamed - Narravox Console 2.0.3"));
}

// The options call fails and is reported in one box, yet the language changed during it (2000,
// German) is applied at once: the menus, tooltips, title, help file and the missing-help message.
TEST_F(frmMainTest, OptionsChangeTheLanguageAtOnce) {
    const auto window = start();
    fake.optionsResult = E_NOTIMPL; // a failing dialog is reported, the texts follow all the same
    fake.onOptions = [this] { fake.language = 2000; };
    answer("ok");
    click(*window, "TOOLBAR:OPTIONS");
    EXPECT_EQ(window->commands()->caption(QStringLiteral("FILE")), QStringLiteral("&Datei"));
    EXPECT_EQ(window->commands()->toolTip(QStringLiteral("TOOLBAR:OPEN")),
              QStringLiteral("\u00d6ffnen.."));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Unbenannt - Narravox Console 2.0.3"));
    EXPECT_EQ(boxes().size(), 1);

    click(*window, "HELP:CONTENTS");
    EXPECT_EQ(traced(QStringLiteral("help")).filter(QStringLiteral("Narravox_de.chm\t1")).size(), 1)
        << "help in the language now chosen";

    window->setHelpFolder(path(QStringLiteral("no-help-here")));
    answer("ok");
    click(*window, "HELP:CONTENTS");
    EXPECT_EQ(boxes().last(), QStringLiteral("16\tDie Hilfedatei wurde nicht gefunden!"));
}

// Qt's own texts follow the language: the buttons of a box, key names in the menus.
TEST_F(frmMainTest, QtsOwnTextsAreGermanWhileTheLanguageIs) {
    // The lambdas ask Qt anew each time, so they show its translations switching to German at
    // start and back to English after the options.
    const auto yes = [] { return QCoreApplication::translate("QPlatformTheme", "&Yes"); };
    const auto ctrlN = [] {
        return QKeySequence(Qt::CTRL | Qt::Key_N).toString(QKeySequence::NativeText);
    };
    fake.language = 2000;
    const auto window = start();
    EXPECT_EQ(yes(), QStringLiteral("&Ja"));
    EXPECT_EQ(ctrlN(), QStringLiteral("Strg+N"));
    fake.onOptions = [this] { fake.language = 1000; };
    click(*window, "FILE:OPTIONS");
    EXPECT_EQ(yes(), QStringLiteral("&Yes"));
    EXPECT_EQ(ctrlN(), QStringLiteral("Ctrl+N"));
}

// What people expect of a small editor: a changed document is marked in the title, Undo
// and Redo are in the Edit menu, Ctrl+Q ends the program.
TEST_F(frmMainTest, ChangedMarkUndoRedoAndQuitKey) {
    // Saving before Ctrl+Q leaves no unsaved text, so Ctrl+Q closes the window without a question.
    const auto window = startActive();
    ASSERT_TRUE(window);
    EXPECT_FALSE(enabled(*window, "EDIT:UNDO"));
    type(*window, QStringLiteral("ab"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("*Unnamed - Narravox Console 2.0.3"));
    EXPECT_TRUE(enabled(*window, "EDIT:UNDO"));
    click(*window, "EDIT:UNDO");
    EXPECT_EQ(window->editor()->toPlainText(), QString());
    EXPECT_TRUE(enabled(*window, "EDIT:REDO"));
    click(*window, "EDIT:REDO");
    EXPECT_EQ(window->editor()->toPlainText(), QStringLiteral("ab"));
    pick(path(QStringLiteral("saved.txt")));
    click(*window, "FILE:SAVE");
    EXPECT_EQ(window->windowTitle(), QStringLiteral("saved.txt - Narravox Console 2.0.3"));
    QTest::keyClick(window->editor(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(window->isVisible());
}

// Exactly one box follows the About call, and the queued "ok" answers it.
TEST_F(frmMainTest, AboutIsCalledAndItsFailureReported) {
    const auto window = start();
    answer("ok");
    click(*window, "HELP:ABOUT");
    EXPECT_EQ(fake.count(QStringLiteral("ShowAboutDlg")), 1);
    EXPECT_EQ(boxes().size(), 1);
}

// A key with its modifiers, the trace kind the act it leads to is logged under (read-outs come
// from the fake's own log), and text that exactly one logged line must contain.
struct ShortcutCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* traceKind; // the act it leads to
    const char* traceText; // a part of that act's line
};

class Shortcut : public frmMainTest, public ::testing::WithParamInterface<ShortcutCase> {};

TEST_P(Shortcut, ActsLikeItsMenuEntry) {
    const auto window = startActive();
    ASSERT_TRUE(window);
    type(*window, QStringLiteral("abc"));
    // The queued answers and the cancelled pick let each shortcut run through: Ctrl+N's save
    // question is answered No, and the file dialogs of Ctrl+S and Ctrl+O are cancelled.
    answer("no,ok");
    pick(QStringLiteral("cancel"));
    QTest::keyClick(window->editor(), Qt::Key(GetParam().key), GetParam().modifiers);
    const QString kind = QString::fromLatin1(GetParam().traceKind);
    const QString part = QString::fromUtf8(GetParam().traceText);
    const QStringList acts = kind == QLatin1String("readout") ? fake.readOuts() : traced(kind);
    EXPECT_EQ(acts.filter(part).size(), 1) << acts.join('\n').toStdString();
}

// Ctrl+S on unnamed text goes to Save As. Ctrl+O's pick line contains "open" and the cancel. F2
// reads the typed text, and F1 opens the English help at topic 1.
INSTANTIATE_TEST_SUITE_P(
    Keys, Shortcut,
    ::testing::Values(ShortcutCase{"CtrlS", Qt::Key_S, Qt::ControlModifier, "saveas", ""},
                      ShortcutCase{"CtrlO", Qt::Key_O, Qt::ControlModifier, "pick", "open\tcancel"},
                      ShortcutCase{"CtrlN", Qt::Key_N, Qt::ControlModifier, "msgbox",
                                   "was changed"},
                      ShortcutCase{"F2", Qt::Key_F2, Qt::NoModifier, "readout", "ReadOut abc"},
                      ShortcutCase{"F1", Qt::Key_F1, Qt::NoModifier, "help", "Narravox_en.chm\t1"}),
    [](const auto& info) { return std::string(info.param.name); });

// Select All and Copy put the whole text on the clipboard. Cut empties the editor, and pasting
// twice gives the text twice.
TEST_F(frmMainTest, EditShortcutsCutCopyPasteAndSelectAll) {
    const auto window = startActive();
    ASSERT_TRUE(window);
    type(*window, QStringLiteral("one two"));
    QTest::keyClick(window->editor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(window->editor(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("one two"));
    QTest::keyClick(window->editor(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(window->editor()->toPlainText().isEmpty());
    QTest::keyClick(window->editor(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(window->editor(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(window->editor()->toPlainText(), QStringLiteral("one twoone two"));
}

// Paste follows the clipboard: enabled while it holds text and disabled once an image replaces the
// text. SetSaved(true) sets a known state, so Copy can be seen to leave it and Cut to change it.
TEST_F(frmMainTest, EditButtonsFollowClipboardAndSelection) {
    const auto window = start();
    const auto all = [&](std::initializer_list<const char*> keys, bool state) {
        for (const char* key : keys)
            EXPECT_EQ(enabled(*window, key), state) << key;
    };
    all({"EDIT:PASTE", "TOOLBAR:PASTE", "EDIT:CUT", "EDIT:COPY", "TOOLBAR:CUT", "TOOLBAR:COPY"},
        false);
    QGuiApplication::clipboard()->setText(QStringLiteral("from elsewhere"));
    all({"EDIT:PASTE", "TOOLBAR:PASTE"}, true);
    QGuiApplication::clipboard()->setImage(QImage(2, 2, QImage::Format_RGB32));
    all({"EDIT:PASTE", "TOOLBAR:PASTE"}, false);

    type(*window, QStringLiteral("ab"));
    window->SetSaved(true);
    select(*window, 0, 1);
    all({"EDIT:CUT", "EDIT:COPY", "TOOLBAR:CUT", "TOOLBAR:COPY"}, true);
    click(*window, "EDIT:COPY");
    EXPECT_FALSE(enabled(*window, "FILE:SAVE")); // Copy leaves the saved state
    click(*window, "EDIT:CUT");
    EXPECT_TRUE(enabled(*window, "FILE:SAVE")); // Cut changes the document
    all({"EDIT:CUT", "EDIT:COPY", "TOOLBAR:CUT", "TOOLBAR:COPY"}, false);
    all({"EDIT:PASTE", "TOOLBAR:PASTE"}, true);
}

// The file named on the command line (what "Open with" passes) is opened at the start; one
// that cannot be read is reported and the editor starts empty.
TEST_F(frmMainTest, TheFileNamedAtTheStartIsOpened) {
    // LoadDocument is the path for a file named at start. A missing file brings a box and keeps
    // the unnamed document, and a readable one is shown and counts as saved.
    const QString notes = writeFile(QStringLiteral("start.txt"), "from the\ncommand line");
    const auto window = start();
    EXPECT_FALSE(window->LoadDocument(path(QStringLiteral("missing.txt"))));
    EXPECT_EQ(boxes().size(), 1);
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("Unnamed - ")));
    EXPECT_TRUE(window->LoadDocument(notes));
    EXPECT_EQ(window->editor()->toPlainText(), QStringLiteral("from the\ncommand line"));
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("start.txt - ")));
    EXPECT_TRUE(window->documentSaved());
}

// A file dropped on the text box is opened as Open opens it, after the same question about
// unsaved text; its address never lands in the text.
TEST_F(frmMainTest, ADroppedFileIsOpenedAfterTheSaveQuestion) {
    // Each case starts its own window and answers the save question first. The CRLF in the file
    // shows as a plain newline in the editor.
    const QString notes = writeFile(QStringLiteral("notes.txt"), "dropped\r\ntext");
    struct Case {
        const char* answer;
        QString text;
        QString title;
    };
    const Case cases[] = {
        {"no", QStringLiteral("dropped\ntext"), QStringLiteral("notes.txt - ")},
        // The text typed stays, still marked as changed.
        {"cancel", QStringLiteral("mine"), QStringLiteral("*Unnamed - ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        const auto window = start();
        type(*window, QStringLiteral("mine"));
        answer(c.answer);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(notes)});
        QWidget* box = window->editor()->viewport();
        const QPointF at(box->width() / 2, box->height() / 2);
        // The drop is delivered only after the drag-enter is accepted, as a real drag would be.
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &drop);
        EXPECT_TRUE(drop.isAccepted());
        // The open is handled through a queued call, so posted meta-calls are run before its
        // result is checked.
        QCoreApplication::sendPostedEvents(window.get(), QEvent::MetaCall);

        ASSERT_FALSE(boxes().isEmpty());
        EXPECT_TRUE(boxes().last().contains(QLatin1String("was changed. Do you want to save")))
            << boxes().last().toStdString();
        EXPECT_EQ(window->editor()->toPlainText(), c.text);
        EXPECT_TRUE(window->windowTitle().startsWith(c.title))
            << window->windowTitle().toStdString();
        EXPECT_EQ(window->documentSaved(), c.title.startsWith(QLatin1String("notes")));
    }
}

// The File menu lists the last four files opened or saved, newest first, kept across starts;
// an entry opens its file after the save question, a file gone since is taken off the list.
TEST_F(frmMainTest, RecentFilesAreListedKeptAndOpenedFromTheFileMenu) {
    // Opening a, b&c, c and d lists d, c, b&c, a, and opening b&c again moves it to the front. In
    // captions the & is doubled, because a single & marks a menu mnemonic, and "&1 " gives each
    // entry its number key.
    QStringList files;
    for (const char* name : {"a.txt", "b&c.txt", "c.txt", "d.txt", "e.txt"})
        files << writeFile(QString::fromLatin1(name), name);
    const auto shown = [](const frmMain& window) {
        QStringList captions;
        for (const char* key : {"FILE:RECENT1", "FILE:RECENT2", "FILE:RECENT3", "FILE:RECENT4"})
            if (window.commands()->action(QString::fromLatin1(key))->isVisible())
                captions << window.commands()->caption(QString::fromLatin1(key));
        return captions;
    };
    {
        const auto window = start();
        EXPECT_TRUE(shown(*window).isEmpty());
        EXPECT_FALSE(window->commands()->action(QStringLiteral("FILE:SEPARATOR4"))->isVisible());
        for (int i = 0; i < 4; ++i) {
            pick(files[i]);
            click(*window, "FILE:OPEN");
        }
        // Opened again: moved to the front, not listed twice.
        pick(files[1]);
        click(*window, "FILE:OPEN");
        EXPECT_EQ(shown(*window), (QStringList{"&1 " + path("b&&c.txt"), "&2 " + files[3],
                                               "&3 " + files[2], "&4 " + files[0]}));
        // A fifth file pushes out the oldest; Save As lists the file written.
        window->LoadDocument(files[4]);
        pick(path(QStringLiteral("saved.txt")));
        click(*window, "FILE:SAVEAS");
        EXPECT_EQ(window->recentFiles(),
                  (QStringList{path("saved.txt"), files[4], files[1], files[3]}));
        EXPECT_TRUE(window->commands()->action(QStringLiteral("FILE:SEPARATOR4"))->isVisible());
    }
    const QStringList kept = {path("saved.txt"), files[4], files[1], files[3]};
    EXPECT_EQ(readRecentFiles(), kept);

    const auto window = start();
    EXPECT_EQ(window->recentFiles(), kept);
    type(*window, QStringLiteral("mine"));
    answer("cancel");
    click(*window, "FILE:RECENT4");
    EXPECT_EQ(window->editor()->toPlainText(), QStringLiteral("mine"));
    EXPECT_TRUE(boxes().last().contains(QLatin1String("was changed")));
    answer("no");
    // After Cancel kept "mine", No lets RECENT4 (d.txt) open, which moves it to the front: d,
    // saved, e, b&c.
    click(*window, "FILE:RECENT4");
    EXPECT_EQ(window->editor()->toPlainText(), QStringLiteral("d.txt"));
    EXPECT_EQ(window->documentName(), files[3]);
    EXPECT_EQ(window->recentFiles().first(), files[3]);

    // Gone since: a message, the entry removed (stored too), the document untouched.
    ASSERT_TRUE(QFile::remove(files[4]));
    const int before = boxes().size();
    // RECENT3 is now e.txt, which was removed. It brings a box, leaves d, saved, b&c (stored as
    // well), hides the fourth entry and keeps d.txt as the document.
    click(*window, "FILE:RECENT3");
    ASSERT_EQ(boxes().size(), before + 1);
    EXPECT_EQ(boxes().last(), QStringLiteral("48\tThe file \"") + files[4] +
                                  QStringLiteral("\" no longer exists. It was removed from the "
                                                 "list of recent files."));
    EXPECT_EQ(window->documentName(), files[3]);
    EXPECT_EQ(window->recentFiles(), (QStringList{files[3], path("saved.txt"), files[1]}));
    EXPECT_EQ(readRecentFiles(), window->recentFiles());
    EXPECT_FALSE(window->commands()->action(QStringLiteral("FILE:RECENT4"))->isVisible());
}

// Stored values written by hand: empty and repeated ones are skipped, not shown as entries.
TEST_F(frmMainTest, StoredRecentFilesSkipEmptyAndRepeatedValues) {
    // The empty Recent1 and the repeated Recent3 are skipped, leaving a single entry.
    const QString a = writeFile(QStringLiteral("a.txt"), "a");
    ASSERT_EQ(registry::RegWriteString(kConsoleSettingsKey, QStringLiteral("Recent1"), QString()),
              registry::ERROR_SUCCESS);
    ASSERT_EQ(registry::RegWriteString(kConsoleSettingsKey, QStringLiteral("Recent2"), a),
              registry::ERROR_SUCCESS);
    ASSERT_EQ(registry::RegWriteString(kConsoleSettingsKey, QStringLiteral("Recent3"), a),
              registry::ERROR_SUCCESS);
    const auto window = start();
    EXPECT_EQ(window->recentFiles(), QStringList{a});
    // Adding a 300-character name leaves the list unchanged.
    EXPECT_EQ(withRecentFile({a}, QString(300, QLatin1Char('x'))), QStringList{a});
}

// Only '/' separates: a backslash path comes back whole, and a path ending in '/' gives an empty
// title.
TEST(FileTitle, TakesThePartAfterTheLastSlash) {
    EXPECT_EQ(frmMain::FileTitle(QStringLiteral("/home/a/Letter.rtf")),
              QStringLiteral("Letter.rtf"));
    EXPECT_EQ(frmMain::FileTitle(QStringLiteral("Unnamed")), QStringLiteral("Unnamed"));
    EXPECT_EQ(frmMain::FileTitle(QStringLiteral("C:\\Docs\\a.txt")),
              QStringLiteral("C:\\Docs\\a.txt"));
    EXPECT_EQ(frmMain::FileTitle(QStringLiteral("dir/")), QString());
}

} // namespace
} // namespace nv::console::test
