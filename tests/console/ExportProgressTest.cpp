// Save as audio's parts that need no voices: the progress window, the file dialog's
// proposal and filters, and what the user is told before any export starts.
#include "AudioFileDialog.h"
#include "ConsoleTestSupport.h"
#include "DialogScript.h"
#include "frmExportProgress.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace nv::console::test {
namespace {

using nv::test::DialogScript;

// Adds nothing to ConsoleTest, so the tests below share that fixture's setup and members, such as
// fake, under this suite's name.
class ExportProgressTest : public ConsoleTest {};

// The bar counts in per mille: 420 stays 420, while 1200 is held at 1000 and reads 100 %. The
// label shows per mille divided by ten and cut, not rounded, so 15 gives 1 %. A time of -1 leaves
// the estimate out, 65 seconds reads 1:05, and 0 per mille with no time gives the starting text.
TEST_F(ExportProgressTest, TellsHowMuchIsDoneAndHowLongItTakesYet) {
    const struct {
        int language;
        int permille, secondsLeft;
        const char* line;
        int bar;
    } cases[] = {
        {kEnglish, 0, -1, "Starting...", 0},
        {kEnglish, 15, -1, "1 % done", 15},
        {kEnglish, 420, 65, "42 % done, about 1:05 min left", 420},
        {kEnglish, 1200, 0, "100 % done, about 0:00 min left", 1000},
        {kGerman, 0, -1, "Wird begonnen...", 0},
        {kGerman, 420, 65, "42 % erledigt, noch etwa 1:05 min", 420},
    };
    for (const auto& c : cases) {
        // The language is set before the window is built, so each window is made under its case's
        // language.
        setLanguageBase(c.language);
        frmExportProgress window(QStringLiteral("/home/a/book.flac"), nullptr);
        window.setProgress(c.permille, c.secondsLeft);
        EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("lblProgress"))->text(),
                  QString::fromUtf8(c.line));
        EXPECT_EQ(window.findChild<QProgressBar*>()->value(), c.bar);
    }
    // Back to English so a later test does not start with the last case's German.
    setLanguageBase(kEnglish);
}

// The file label names only the file, quoted: "/home/a/book.flac" shows as "book.flac", in each
// language's word order.
TEST_F(ExportProgressTest, NamesTheFileAndItsControlsInBothLanguages) {
    const struct {
        int language;
        const char* title;
        const char* file;
        const char* bar;
        const char* cancel;
    } cases[] = {
        {kEnglish, "Saving as audio", "Writing \"book.flac\"", "Progress", "Cancel"},
        {kGerman, "Speichern als Audiodatei", "\"book.flac\" wird geschrieben", "Fortschritt",
         "Abbrechen"},
    };
    for (const auto& c : cases) {
        setLanguageBase(c.language);
        frmExportProgress window(QStringLiteral("/home/a/book.flac"), nullptr);
        EXPECT_EQ(window.windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("lblFile"))->text(),
                  QString::fromUtf8(c.file));
        EXPECT_EQ(window.findChild<QProgressBar*>()->accessibleName(), QString::fromUtf8(c.bar));
        auto* cancel = window.findChild<QPushButton*>(QStringLiteral("cmdCancel"));
        EXPECT_EQ(cancel->accessibleName(), QString::fromUtf8(c.cancel));
        // The only control Tab reaches.
        EXPECT_EQ(cancel->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
        EXPECT_EQ(window.findChild<QProgressBar*>()->focusPolicy(), Qt::NoFocus);
    }
    setLanguageBase(kEnglish);
}

// Escape, Cancel and the close button each ask once to end the export; the window stays
// until the export has ended.
TEST_F(ExportProgressTest, EveryWayOutCancelsOnceAndKeepsTheWindow) {
    const std::function<void(frmExportProgress&)> ways[] = {
        [](frmExportProgress& w) { QTest::keyClick(&w, Qt::Key_Escape); },
        [](frmExportProgress& w) {
            w.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        },
        [](frmExportProgress& w) { w.close(); },
    };
    for (const auto& way : ways) {
        frmExportProgress window(QStringLiteral("book.wav"), nullptr);
        window.show();
        // Made after show and before the way out, so it counts only what that way and the
        // following Escape emit.
        QSignalSpy cancels(&window, &frmExportProgress::cancelRequested);
        way(window);
        // A second Escape after any way out must not ask again, so the count stays at 1.
        QTest::keyClick(&window, Qt::Key_Escape);
        EXPECT_EQ(cancels.count(), 1);
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(window.cancelled());
        EXPECT_FALSE(window.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->isEnabled());
    }
}

// Format indexes used here: 0 wav, 1 flac, 3 opus, 4 mp3. Only the last suffix is replaced, so
// "v1.2 notes.rtf" keeps "v1.2" and ends in ".opus"; "README", having none, gets ".mp3" added, and
// "Unnamed" gets no folder.
TEST_F(ExportProgressTest, ProposesTheDocumentsNameWithTheFormatsExtension) {
    const struct {
        const char* document;
        int format;
        const char* proposal;
    } cases[] = {
        {"Unnamed", 0, "Unnamed.wav"},
        {"/home/a/notes.txt", 1, "/home/a/notes.flac"},
        {"/home/a/v1.2 notes.rtf", 3, "/home/a/v1.2 notes.opus"},
        {"/home/a/README", 4, "/home/a/README.mp3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(proposedAudioName(QString::fromUtf8(c.document), c.format),
                  QString::fromUtf8(c.proposal));
    // A known extension wins over the index, in any letter case: ".MP3" gives "mp3" though the
    // index is 0. An unknown extension or none falls back to the index: 2 gives "ogg", 1 gives
    // "flac".
    EXPECT_EQ(audioFormatOf(QStringLiteral("a/book.MP3"), 0), QStringLiteral("mp3"));
    EXPECT_EQ(audioFormatOf(QStringLiteral("a/book.txt"), 2), QStringLiteral("ogg"));
    EXPECT_EQ(audioFormatOf(QStringLiteral("a/book"), 1), QStringLiteral("flac"));
}

// Before anything is written: an empty text is not offered to the dialog, and a library
// without the export interface is named as the reason.
TEST_F(ExportProgressTest, NothingToWriteOrNoExportIsToldBeforeWriting) {
    const struct {
        const char* text;
        const char* pick;
        const char* box;
    } cases[] = {
        {" \n ", "", "48\tThere is no text to save as audio."},
        {"Hello", "/tmp/never-written.wav",
         "48\tThe installed Narravox component cannot write audio files"},
    };
    for (const auto& c : cases) {
        // A fresh window per case; answer and pick give the reply to a message box and the file a
        // save dialog is to return.
        const auto window = start();
        window->editor()->setPlainText(QString::fromUtf8(c.text));
        answer("ok");
        pick(QString::fromUtf8(c.pick));
        click(*window, "FILE:SAVEAUDIO");
        const QStringList boxes = traced(QStringLiteral("msgbox"));
        ASSERT_FALSE(boxes.isEmpty());
        // section('\t', 1) drops the trace entry's first tab-separated field, and the rest, from
        // "48" on, is compared by its start.
        EXPECT_TRUE(boxes.last().section('\t', 1).startsWith(QString::fromUtf8(c.box)))
            << boxes.last().toStdString();
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/never-written.wav")));
    }
    // Exactly one dialog was traced, with the "Hello" case's file: the blank text was refused
    // before any dialog opened.
    EXPECT_EQ(traced(QStringLiteral("pick")), QStringList{"save\t/tmp/never-written.wav"});
    EXPECT_TRUE(traced(QStringLiteral("export.start")).isEmpty());
}

// The dialog in German: its title, the formats' names and the unnamed document's name.
TEST_F(ExportProgressTest, TheFileDialogSpeaksGerman) {
    fake.language = kGerman;
    const auto window = start();
    window->editor()->setPlainText(QStringLiteral("Hallo"));
    // With this variable removed, the click is expected to show a real QFileDialog, which the
    // script below inspects.
    qunsetenv("NARRAVOX_AUTO_PICK");
    DialogScript<QFileDialog> dialogs;
    QString title, proposal;
    QStringList filters;
    // Runs while the dialog is open: it copies the title, filters and proposed name, then rejects,
    // so no file is chosen and the click returns.
    dialogs.then([&](QFileDialog& dialog) {
        title = dialog.windowTitle();
        filters = dialog.nameFilters();
        proposal = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        dialog.reject();
    });
    click(*window, "FILE:SAVEAUDIO");
    EXPECT_EQ(dialogs.shown(), 1);
    EXPECT_EQ(title, QStringLiteral("Als Audiodatei speichern"));
    EXPECT_EQ(filters,
              (QStringList{"WAV-Datei (*.wav)", "FLAC-Datei (*.flac)", "Ogg-Vorbis-Datei (*.ogg)",
                           "Ogg-Opus-Datei (*.opus)", "MP3-Datei (*.mp3)"}));
    EXPECT_EQ(proposal, QStringLiteral("Unbenannt.wav"));
    EXPECT_EQ(window->commands()->caption(QStringLiteral("FILE:SAVEAUDIO")),
              QStringLiteral("Als Au&diodatei speichern..."));
    // Rejecting the dialog is not an error: no message box is traced.
    EXPECT_TRUE(traced(QStringLiteral("msgbox")).isEmpty());
    setLanguageBase(kEnglish);
}

} // namespace
} // namespace nv::console::test
