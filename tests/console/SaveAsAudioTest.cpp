// File > Save as audio through the menu entry, with the real library and espeak-ng voices:
// the file dialog, the progress window and the message boxes are driven as a user would,
// and the files are read back by readers that are not ours.
#include "AudioReaders.h"
#include "ConsoleTestSupport.h"
#include "DialogScript.h"
#include "TestCharacter.h"

#include "AudioFileDialog.h"
#include "frmExportProgress.h"

#include "speech/EngineRegistry.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nv::console::test {
namespace {

using nv::test::DialogScript;

const QString kText = QStringLiteral("The quick brown fox jumps over the lazy dog.\n"
                                     "A second line follows and ends here.");

class SaveAsAudioTest : public ConsoleTest {
protected:
    void SetUp() override {
        ConsoleTest::SetUp();
        // The dialogs and boxes are answered by the tests themselves.
        qunsetenv("NARRAVOX_AUTO_PICK");
        qunsetenv("NARRAVOX_AUTO_ANSWER");
        qputenv("NARRAVOX_SPEECH", "espeak");
        qputenv("NARRAVOX_WINDOWS_DIR", QFile::encodeName(path(QStringLiteral("windows"))));
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("windows/msagent/chars"))));
        ASSERT_TRUE(nv::acs::test::writeTestCharacter(
            path(QStringLiteral("windows/msagent/chars/Tester.acs"))));
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("out"))));
        library_ = dlopen(NARRAVOX_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library_, nullptr) << dlerror();
        auto registerServer = reinterpret_cast<HRESULT (*)()>(dlsym(library_, "DllRegisterServer"));
        ASSERT_NE(registerServer, nullptr);
        ASSERT_EQ(registerServer(), S_OK);
        if (!nv::test::haveAudioReaders())
            GTEST_SKIP() << "sox, libsox-fmt-mp3 and opus-tools are needed to read files back";
    }
    void TearDown() override {
        if (library_)
            dlclose(library_);
        ConsoleTest::TearDown();
    }

    // A setting of the library, as the options store it.
    static void store(const QString& name, const QString& value) {
        using namespace nv::registry;
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER,
                                 QStringLiteral("Software\\Tessaline\\Narravox\\Settings"),
                                 KEY_WRITE, &key),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueEx(key, name, REG_SZ, value), ERROR_SUCCESS);
        RegCloseKey(key);
    }

    // A console with the real object, showing `body`; the library speaks `language` (1000
    // English, 2000 German) and reads with the test character.
    std::unique_ptr<frmMain> startReal(const QString& body, int language = kEnglish) {
        store(QStringLiteral("Lang"), QString::number(language));
        store(QStringLiteral("AgentPath"), path(QStringLiteral("windows/msagent/chars")));
        store(QStringLiteral("SelAgentFile"), QStringLiteral("Tester.acs"));
        // A read-out wants every speech setting stored; the export takes the same ones.
        const std::optional<nv::speech::SpeechMode> voice =
            nv::speech::EngineRegistry::system().defaultMode();
        EXPECT_TRUE(voice.has_value());
        if (voice) {
            store(QStringLiteral("Voice"),
                  QStringLiteral("eSpeak NG - English - default - ") + voice->bracedModeId());
            store(QStringLiteral("VoiceSpeed"), QString::number(voice->defaultSpeed));
            store(QStringLiteral("VoicePitch"), QString::number(voice->defaultPitch));
        }
        store(QStringLiteral("VoiceVolume"), QStringLiteral("65535"));
        store(QStringLiteral("RepeatText"), QStringLiteral("0"));
        store(QStringLiteral("Brackets"), QStringLiteral("1111"));
        auto window = std::make_unique<frmMain>([](_Narravox** object) {
            return CoCreateInstance(CLSID_Narravox, nullptr, CLSCTX_INPROC_SERVER, IID__Narravox,
                                    reinterpret_cast<void**>(object));
        });
        EXPECT_TRUE(window->Form_Load());
        window->show();
        window->editor()->setPlainText(body);
        return window;
    }

    // The File menu's entry, as the menu bar shows it.
    static QAction* saveAudioEntry(frmMain& window) {
        QMenuBar* bar = window.bar(0)->menuBar();
        if (!bar || bar->actions().isEmpty() || !bar->actions().first()->menu())
            return nullptr;
        for (QAction* entry : bar->actions().first()->menu()->actions())
            if (entry->objectName() == QLatin1String("FILE:SAVEAUDIO"))
                return entry;
        return nullptr;
    }

    // Names the file in the dialog (typed into its name field, as a user does) and saves.
    static void saveAs(QFileDialog& dialog, const QString& file) {
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(file);
        auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        ASSERT_NE(buttons, nullptr);
        ASSERT_NE(buttons->button(QDialogButtonBox::Save), nullptr);
        buttons->button(QDialogButtonBox::Save)->click();
    }

    static void chooseFilter(QFileDialog& dialog, int index) {
        auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(types, nullptr);
        // What choosing an entry signals: the dialog follows the first, its user the second.
        types->setCurrentIndex(index);
        emit types->activated(index);
        emit types->textActivated(types->itemText(index));
    }

    QStringList outFiles() const {
        return QDir(path(QStringLiteral("out")))
            .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    void* library_ = nullptr;
};

// The length a read-out of the same text has, recorded through the environment: the
// utterances of one process are appended, so each read-out adds its own length.
double readOutSeconds(frmMain& window, const QString& recording) {
    const double before = QFileInfo::exists(recording) ? nv::test::decodedSeconds(recording) : 0;
    window.ReadOutText();
    return nv::test::decodedSeconds(recording) - before;
}

TEST_F(SaveAsAudioTest, WritesTheTextOrItsSelectionAsLongAsTheReadOut) {
    const QString recording = path(QStringLiteral("readout.wav"));
    qputenv("NARRAVOX_AUDIO", QFile::encodeName(QStringLiteral("wav:") + recording));
    const auto window = startReal(kText);
    const struct {
        const char* name;
        int start, end; // the selection, none when equal
    } cases[] = {
        {"whole.wav", 0, 0},
        {"second-line.wav", 45, int(kText.size())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTextCursor cursor = window->editor()->textCursor();
        cursor.setPosition(c.start);
        cursor.setPosition(c.end, QTextCursor::KeepAnchor);
        window->editor()->setTextCursor(cursor);
        const double spoken = readOutSeconds(*window, recording);
        ASSERT_GT(spoken, 1.0);

        const QString file = path(QStringLiteral("out/")) + QLatin1String(c.name);
        DialogScript<QFileDialog> dialogs;
        QString proposal;
        QStringList filters;
        dialogs.then([&](QFileDialog& dialog) {
            proposal = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            filters = dialog.nameFilters();
            saveAs(dialog, file);
        });
        DialogScript<frmExportProgress> progress;
        progress.then([](frmExportProgress&) {}); // left to run to its end
        QAction* entry = saveAudioEntry(*window);
        ASSERT_NE(entry, nullptr);
        entry->trigger();

        EXPECT_EQ(dialogs.shown(), 1);
        EXPECT_EQ(proposal, QStringLiteral("Unnamed.wav"));
        EXPECT_EQ(filters, (QStringList{"WAV (*.wav)", "FLAC (*.flac)", "Ogg Vorbis (*.ogg)",
                                        "Ogg Opus (*.opus)", "MP3 (*.mp3)"}));
        EXPECT_EQ(progress.shown(), 1);
        EXPECT_FALSE(progress.unexpected());
        EXPECT_EQ(traced(QStringLiteral("export.end")).last(), file + QStringLiteral("\twritten"));
        EXPECT_GT(QFileInfo(file).size(), 44);
        const double written = nv::test::decodedSeconds(file);
        EXPECT_NEAR(written, spoken, std::max(0.5, spoken * 0.15));
        EXPECT_TRUE(window->readingStatus()->text().contains(file));
    }
    EXPECT_EQ(traced(QStringLiteral("export.start")).size(), 2);
    EXPECT_EQ(traced(QStringLiteral("msgbox")), QStringList());
}

// The chosen filter gives a name typed without an extension its format's; a name with one of
// ours keeps it and is written in that format.
TEST_F(SaveAsAudioTest, TheChosenFormatNamesAndWritesTheFile) {
    const auto window = startReal(QStringLiteral("One short line."));
    const struct {
        int filter;
        const char* typed;
        const char* written;
        const char* type; // as soxi sees it
    } cases[] = {
        {1, "talk", "talk.flac", "flac"},
        {4, "speech", "speech.mp3", "mp3"},
        {0, "named.ogg", "named.ogg", "vorbis"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        DialogScript<QFileDialog> dialogs;
        QString proposal;
        dialogs.then([&](QFileDialog& dialog) {
            chooseFilter(dialog, c.filter);
            proposal = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            saveAs(dialog, path(QStringLiteral("out/")) + QLatin1String(c.typed));
        });
        saveAudioEntry(*window)->trigger();
        EXPECT_EQ(QFileInfo(proposal).suffix(), QLatin1String(kAudioFormats[size_t(c.filter)]))
            << "the proposed name follows the filter";
        const QString file = path(QStringLiteral("out/")) + QLatin1String(c.written);
        ASSERT_TRUE(QFileInfo::exists(file)) << outFiles().join(' ').toStdString();
        EXPECT_GT(nv::test::decodedSeconds(file), 0.3);
        EXPECT_TRUE(nv::test::soxiField(file, QStringLiteral("-t"))
                        .contains(QLatin1String(c.type), Qt::CaseInsensitive))
            << nv::test::soxiField(file, QStringLiteral("-t")).toStdString();
    }
    EXPECT_EQ(outFiles().size(), 3);
}

// Cancel (the button, or Escape) leaves no file behind, nor any part of one, and a file
// that was there before stays as it was; nobody is told of an error.
TEST_F(SaveAsAudioTest, CancelLeavesNoFileAndKeepsAnOldOne) {
    QString longText;
    for (int i = 0; i < 300; ++i)
        longText += QStringLiteral("Line %1 of a long text that takes a while to write.\n").arg(i);
    const auto window = startReal(longText);
    const struct {
        const char* name;
        bool escape;
        QByteArray before; // empty: no file before
    } cases[] = {
        {"new.wav", false, {}},
        {"old.wav", true, "the old bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(QStringLiteral("out/")) + QLatin1String(c.name);
        if (!c.before.isEmpty())
            writeFile(QStringLiteral("out/") + QLatin1String(c.name), c.before);
        DialogScript<QFileDialog> dialogs;
        dialogs.then([&](QFileDialog& dialog) { saveAs(dialog, file); });
        // The dialog asks before replacing a file: Yes.
        DialogScript<QMessageBox> boxes;
        boxes.then([](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); });
        DialogScript<frmExportProgress> progress;
        bool modal = false;
        QString accessible;
        progress.then([&](frmExportProgress& shown) {
            modal = shown.isModal() || shown.windowModality() != Qt::NonModal;
            accessible = shown.findChild<QProgressBar*>()->accessibleName();
            if (c.escape)
                QTest::keyClick(&shown, Qt::Key_Escape);
            else
                shown.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        });
        saveAudioEntry(*window)->trigger();
        EXPECT_EQ(progress.shown(), 1);
        EXPECT_TRUE(modal);
        EXPECT_EQ(accessible, QStringLiteral("Progress"));
        EXPECT_EQ(traced(QStringLiteral("export.end")).last(),
                  file + QStringLiteral("\tcancelled"));
        EXPECT_EQ(boxes.shown(), c.before.isEmpty() ? 0 : 1);
        if (!c.before.isEmpty()) {
            EXPECT_EQ(readFile(QStringLiteral("out/") + QLatin1String(c.name)), c.before);
        }
        EXPECT_EQ(outFiles().size(), c.before.isEmpty() ? 0 : 1) << "no partial file";
    }
    EXPECT_EQ(traced(QStringLiteral("msgbox")), QStringList());
}

// A folder that cannot be written: the box names the file and why, in the editor's
// language, and nothing is left there.
TEST_F(SaveAsAudioTest, AnUnwritableFolderIsReportedWithItsReason) {
    // Root writes anywhere it may change: a folder of the kernel's refuses everyone.
    QString folder = QStringLiteral("/sys");
    if (::geteuid() != 0) {
        folder = path(QStringLiteral("locked"));
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    }
    const struct {
        int language;
        const char* start;
        const char* why; // the component's reason, in the same language
    } cases[] = {
        {kEnglish, "The audio file \"", "Cannot write %1: permission denied."},
        {kGerman, "Die Audiodatei \"", "%1 kann nicht geschrieben werden: keine Berechtigung."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        const auto window = startReal(kText, c.language);
        const QString file = folder + QStringLiteral("/narravox-test-%1.wav").arg(c.language);
        DialogScript<QFileDialog> dialogs;
        dialogs.then([&](QFileDialog& dialog) { saveAs(dialog, file); });
        DialogScript<QMessageBox> boxes;
        QString shown;
        boxes.then([&](QMessageBox& box) {
            shown = box.text();
            box.accept();
        });
        saveAudioEntry(*window)->trigger();
        EXPECT_EQ(boxes.shown(), 1);
        EXPECT_TRUE(shown.startsWith(QLatin1String(c.start) + file + QLatin1Char('"')))
            << shown.toStdString();
        // The file first, then the component's own sentence of why.
        EXPECT_TRUE(shown.endsWith(QStringLiteral("\n\n") + QString::fromLatin1(c.why).arg(file)))
            << shown.toStdString();
        EXPECT_FALSE(QFileInfo::exists(file));
        EXPECT_EQ(traced(QStringLiteral("export.end")).last(), file + QStringLiteral("\tfailed"));
    }
}

} // namespace
} // namespace nv::console::test
