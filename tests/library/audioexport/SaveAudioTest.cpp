// SaveAudio tells why it wrote nothing in the stored interface language: the refusals
// before any work and a file that cannot be written, worded for the causes a user mends.
#include "audioexport/SaveAudio.h"

#include "settings/LibraryContext.h"
#include "settings/Settings.h"
#include "speech/EngineRegistry.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using nv::audioexport::ExportControl;
using nv::audioexport::SaveAudioArguments;
using nv::settings::LibraryContext;
using nv::settings::Setting;
namespace Settings = nv::settings::Settings;

// Each test gets an empty temporary folder holding only a subfolder named folder.wav, so a path
// can end like an audio file and still name a folder.
class SaveAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath("folder.wav"));
    }
    // The test changes the stored language and languageBase; resetting both keeps later tests from
    // starting in German.
    void TearDown() override {
        Settings::reset(Setting::Language);
        LibraryContext::current().languageBase = -1;
    }

    QTemporaryDir dir;
};

TEST_F(SaveAudioTest, ReasonsAreToldInTheStoredLanguage) {
    const QString folder = dir.filePath("folder.wav");
    const QString missing = dir.filePath("missing/book.wav");
    const struct {
        const char* what;
        QString text;
        QString file;
        QString format;
        HRESULT hr;
        bool needsVoice;
        QString english;
        QString german;
    } cases[] = {
        {"blank text", "  \n ", "book.wav", "", E_INVALIDARG, false,
         "There is nothing to write: the text is empty.",
         "Es gibt nichts zu schreiben: Der Text ist leer."},
        {"no file name", "Hello.", "", "", E_INVALIDARG, false,
         "No file name was given to write to.",
         "Es wurde keine Datei angegeben, in die geschrieben werden soll."},
        {"unknown format", "Hello.", "book.wav", "aiff", E_INVALIDARG, false,
         "\"aiff\" is no audio format we write (wav, flac, ogg, opus, mp3).",
         "\"aiff\" ist kein Audioformat, das geschrieben werden kann (wav, flac, ogg, opus, "
         "mp3)."},
        {"a folder as the file", "Hello.", folder, "", E_FAIL, true,
         "Cannot write " + folder + ": it is a folder.",
         folder + " kann nicht geschrieben werden: das ist ein Ordner."},
        {"a folder that is not there", "Hello.", missing, "", E_FAIL, true,
         "Cannot write " + missing + ": the folder does not exist.",
         missing + " kann nicht geschrieben werden: Ordner nicht vorhanden."},
    };
    // The cases that pass the argument checks need a voice; resolving an empty mode name asks
    // whether the system has a default one, and without one those cases are skipped.
    const bool haveVoice = nv::speech::EngineRegistry::system().resolveMode(QString()).has_value();
    for (const auto& c : cases) {
        if (c.needsVoice && !haveVoice)
            continue;
        // 1000 is paired with the English texts and 2000 with the German ones.
        for (const int language : {1000, 2000}) {
            ASSERT_EQ(Settings::setNumber(Setting::Language, language), S_OK);
            // That way the wording must come from the language just stored, not from one held in
            // memory.
            LibraryContext::current().languageBase = -1; // SaveAudio reads it itself
            SaveAudioArguments arguments;
            arguments.speaking.Text = c.text;
            arguments.FileName = c.file;
            arguments.Format = c.format;
            ExportControl control;
            EXPECT_EQ(nv::audioexport::SaveAudio(arguments, control), c.hr) << c.what;
            // The reason is read from errorDescription, not from the returned HRESULT.
            EXPECT_EQ(LibraryContext::current().errorDescription,
                      language == 1000 ? c.english : c.german)
                << c.what;
        }
    }
    // Neither the refusals nor the failed writes may leave a file, hidden ones included; the
    // folder.wav subfolder is not a file and so does not count.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList())
        << "nothing is left behind";
}

} // namespace
