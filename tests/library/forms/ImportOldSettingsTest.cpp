/*
 * Tests the import of settings kept by the older program into the new store, run through
 * ShowLanguageDlg or CheckOldSettings. Each test writes old values with writeOld, queues answers
 * for message boxes and the language dialog, and reads the new values back with stored, where
 * "<unset>" means none was written. A trace file records dialogs and message boxes in the order
 * they appear, so a test can check that the progress window closed before the question and which
 * language the question used. The checks cover volume, pitch, speed, the agent file name and the
 * voice matched to an installed engine.
 */
#include "LanguageTestSupport.h"
#include "forms/LanguageDialog.h"
#include "forms/LibraryForms.h"
#include "readout/ReadOutContext.h"
#include "readout/frmAgent.h"
#include "settings/Texts.h"

namespace {

using nv::forms::CheckOldSettings;
using nv::forms::ShowLanguageDlg;
using nv::settings::text;

class ImportOldSettingsTest : public LanguageTest {
protected:
    // The old settings of a US TruVoice user.
    static void writeTruVoiceUser(bool withLang) {
        // The old Lang DE is what makes the import store 2000 and ask in German; without it the
        // language dialog comes first.
        writeOld(QStringLiteral("AgentFile"), QStringLiteral("MERLIN.ACS"));
        writeOld(QStringLiteral("AgentPath"), QStringLiteral("/home/ann/chars"));
        if (withLang)
            writeOld(QStringLiteral("Lang"), QStringLiteral("DE"));
        writeOld(QStringLiteral("VoiceLang"), QStringLiteral("US"));
        writeOld(QStringLiteral("Voice"), QStringLiteral("Adult Male #1"));
        // The tests below expect vVol 64 to become VoiceVolume 65472, vPit 10 to become 99 and
        // vSpd 50 to become 149 for this user.
        writeOld(QStringLiteral("vVol"), QStringLiteral("64"));
        writeOld(QStringLiteral("vPit"), QStringLiteral("10"));
        writeOld(QStringLiteral("vSpd"), QStringLiteral("50"));
        writeOld(QStringLiteral("TestText"), QStringLiteral("Hallo Welt"));
    }
    // The voice name the import should store for this user: engine, language and speaker, then the
    // braced mode id of the fixture's truVoicePeter mode.
    QString peterVoice() const {
        return QStringLiteral("TruVoice - English - Peter - ") + truVoicePeter.bracedModeId();
    }
    void expectStored(const std::vector<std::pair<const char*, QString>>& values) {
        for (const auto& [name, value] : values)
            EXPECT_EQ(stored(QLatin1String(name)), value) << name;
    }
    // frmMsg is the progress window; the tests expect it to be closed once the import returns.
    static bool msgWindowOpen() {
        return nv::forms::findLibraryForm(QStringLiteral("frmMsg")) != nullptr;
    }
};

TEST_F(ImportOldSettingsTest, OldUserIsImportedWithoutTheDialog) {
    struct Case {
        const char* answer;
        bool oldKeptAfter;
    } cases[] = {{"no", true}, {"yes", false}};
    for (const Case& c : cases) {
        // Each case starts from an empty store; otherwise the language imported by the first case
        // would be stored, and a stored language stops the import.
        nv::registry::RegDeleteTree(nv::registry::HKEY_CURRENT_USER,
                                    QStringLiteral("Software\\Tessaline"));
        writeTruVoiceUser(true);
        // The answer to the deletion question: no keeps the old key and its parent, yes removes
        // both, as oldKeptAfter expects.
        answer(c.answer);
        // Only this run's dialogs and boxes may be counted, so the trace left by the earlier case
        // is removed.
        QFile::remove(tracePath());

        ClickButtons result = OK;
        // With an old language to import, the language dialog is never shown, hence NotOpened here
        // and script.shown() still 0 at the end.
        ASSERT_EQ(ShowLanguageDlg(false, false, &result), S_OK);
        EXPECT_EQ(result, NotOpened);
        expectStored({{"Lang", "2000"},
                      {"AgentPath", "/home/ann/chars"},
                      {"SelAgentFile", "Merlin.acs"},
                      {"Voice", peterVoice()},
                      {"VoiceVolume", "65472"},
                      {"VoicePitch", "99"},
                      {"VoiceSpeed", "149"},
                      {"TestText", "Hallo Welt"},
                      {"Brackets", "1111"},
                      {"RepeatText", "0"}});
        // The progress window came first and was gone before the question, asked in German.
        const QStringList lines = trace();
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[0], QStringLiteral("dialog\tfrmMsg"));
        EXPECT_TRUE(lines[1].startsWith(QStringLiteral("msgbox\tNarravox\t36\tDie Einstellungen "
                                                       "aus Scriptalk 1.x/Narravox 1.x")));
        EXPECT_FALSE(msgWindowOpen());
        EXPECT_EQ(oldKeyExists(nv::settings::kOldSettingsKey), c.oldKeptAfter) << c.answer;
        EXPECT_EQ(oldKeyExists(nv::settings::kOldSettingsParentKey), c.oldKeptAfter) << c.answer;
    }
    EXPECT_EQ(script.shown(), 0);
}

TEST_F(ImportOldSettingsTest, WithoutOldLanguageTheDialogComesFirst) {
    writeTruVoiceUser(false);
    answer("no");
    // An empty choice leaves English selected and presses OK, so the language becomes 1000, and
    // the one question that follows is asked in English.
    script.then(chooseAndPress(QString(), true));
    ClickButtons result = NotOpened;
    ASSERT_EQ(ShowLanguageDlg(false, false, &result), S_OK);
    EXPECT_EQ(result, OK);
    // The other old values are still imported after the dialog.
    expectStored({{"Lang", "1000"}, {"SelAgentFile", "Merlin.acs"}, {"VoiceVolume", "65472"}});
    const QStringList questions = traceOf(QStringLiteral("msgbox"));
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].contains(QStringLiteral("The settings of Scriptalk 1.x")));
    EXPECT_EQ(script.shown(), 1);
}

TEST_F(ImportOldSettingsTest, CancelledDialogImportsNothingAndClosesEveryWindow) {
    writeTruVoiceUser(false);
    // A visible library form and the read-out agent form are opened so the test can see that
    // cancelling closes them.
    QPointer<QWidget> libraryWindow = new QWidget;
    nv::forms::markLibraryForm(libraryWindow, QStringLiteral("frmAgent"));
    libraryWindow->show();
    // Calling frmAgent::instance gives the cancel an agent form to close; afterwards the context's
    // agentForm must be null.
    nv::readout::frmAgent::instance();
    script.then(chooseAndPress(QStringLiteral("DE"), false));

    ClickButtons result = OK;
    ASSERT_EQ(ShowLanguageDlg(false, false, &result), S_OK);
    EXPECT_EQ(result, Cancel);
    // A closed window may be deleted or only hidden; QPointer turns null when it is deleted, so
    // both outcomes pass.
    EXPECT_TRUE(libraryWindow.isNull() || !libraryWindow->isVisible());
    EXPECT_EQ(nv::readout::ReadOutContext::current().agentForm, nullptr);
    for (const char* name : {"Lang", "SelAgentFile", "Voice", "VoiceVolume", "Brackets"})
        EXPECT_EQ(stored(QLatin1String(name)), QStringLiteral("<unset>")) << name;
    EXPECT_TRUE(traceOf(QStringLiteral("msgbox")).isEmpty());
    // A cancelled dialog also leaves the old settings in place.
    EXPECT_TRUE(oldKeyExists(nv::settings::kOldSettingsKey));
    // If the window was already deleted, the QPointer is null and deleting it does nothing.
    delete libraryWindow;
}

TEST_F(ImportOldSettingsTest, OtherEngineVoiceIsCappedAtItsHighestPitch) {
    struct Case {
        const char* vPit;
        const char* pitch;
    } cases[] = {{"100", "400"}, {"60", "344"}, {"71", "399"}};
    for (const Case& c : cases) {
        nv::registry::RegDeleteTree(nv::registry::HKEY_CURRENT_USER,
                                    QStringLiteral("Software\\Tessaline"));
        writeOld(QStringLiteral("AgentFile"), QStringLiteral("genie.acs"));
        writeOld(QStringLiteral("Lang"), QStringLiteral("EN"));
        writeOld(QStringLiteral("VoiceLang"), QStringLiteral("DE"));
        writeOld(QStringLiteral("Voice"), QStringLiteral("Hans"));
        writeOld(QStringLiteral("vVol"), QStringLiteral("10"));
        writeOld(QStringLiteral("vPit"), QLatin1String(c.vPit));
        writeOld(QStringLiteral("vSpd"), QStringLiteral("0"));
        answer("no");
        int check = 0;
        // CheckOldSettings imports without the language dialog; its check value here differs from
        // the 4 it gives when there is nothing to import.
        ASSERT_EQ(CheckOldSettings(&check), S_OK);
        EXPECT_EQ(check, 2);
        // The old Lang EN is stored as 1000 although the voice language is DE; the old name Hans
        // is matched to the L&H TTS3000 German mode, vVol 10 becomes 10240, vSpd 0 becomes 49, and
        // genie.acs is stored as Genie.acs.
        expectStored(
            {{"Lang", "1000"},
             {"SelAgentFile", "Genie.acs"},
             {"Voice", QStringLiteral("L&H TTS3000 - Deutsch - Hans - ") + lhHans.bracedModeId()},
             {"VoiceVolume", "10240"},
             {"VoicePitch", QLatin1String(c.pitch)},
             {"VoiceSpeed", "49"}});
    }
}

TEST_F(ImportOldSettingsTest, WithoutAMatchingEngineTheVoiceStaysUnset) {
    // The only engine offered is a TruVoice mode named Wanda for language 1033, which matches
    // neither the French language nor the name Adult Male #1, so no voice is stored.
    setEngines({nv::speech::FakeEngine::makeMode(QStringLiteral("TruVoice"), 1033,
                                                 QStringLiteral("Wanda"))});
    writeOld(QStringLiteral("AgentFile"), QStringLiteral("peedy.acs"));
    writeOld(QStringLiteral("Lang"), QStringLiteral("DE"));
    writeOld(QStringLiteral("VoiceLang"), QStringLiteral("FR"));
    writeOld(QStringLiteral("Voice"), QStringLiteral("Adult Male #1"));
    writeOld(QStringLiteral("vVol"), QStringLiteral("3"));
    writeOld(QStringLiteral("vPit"), QStringLiteral("20"));
    writeOld(QStringLiteral("vSpd"), QStringLiteral("30"));
    writeOld(QStringLiteral("TestText"), QStringLiteral("Bonjour"));
    answer("no");
    ClickButtons result = OK;
    ASSERT_EQ(ShowLanguageDlg(false, false, &result), S_OK);
    EXPECT_EQ(result, NotOpened);
    // No engine to cap the pitch with: the converted pitch stands.
    expectStored({{"Voice", "<unset>"},
                  {"VoiceVolume", "3072"},
                  {"VoicePitch", "144"},
                  {"VoiceSpeed", "109"},
                  {"TestText", "Bonjour"},
                  {"RepeatText", "0"}});
}

TEST_F(ImportOldSettingsTest, UnconvertibleNumbersAreNamedAndTheRestIsKept) {
    struct Case {
        const char* vVol;
        const char* vPit;
        const char* vSpd;
        // The values the import must still store or leave unset, and in named the texts that the
        // warning must contain, one for each value left out.
        std::vector<std::pair<const char*, QString>> expected;
        // A missing value is named as an empty string, the same way a blank one would be.
        QStringList named;
    } cases[] = {
        {nullptr,
         "10",
         "50",
         {{"VoiceVolume", "<unset>"}, {"VoicePitch", "99"}, {"VoiceSpeed", "149"}},
         {QStringLiteral("vVol = \"\"")}},
        {"64",
         "high",
         "50",
         {{"VoiceVolume", "65472"}, {"VoicePitch", "<unset>"}, {"VoiceSpeed", "149"}},
         {QStringLiteral("vPit = \"high\"")}},
        // Beyond 32 bits after the conversion, and beyond 32 bits as read.
        {"3000000",
         "10",
         "99999999999",
         {{"VoiceVolume", "<unset>"}, {"VoicePitch", "99"}, {"VoiceSpeed", "<unset>"}},
         {QStringLiteral("vVol = \"3000000\""), QStringLiteral("vSpd = \"99999999999\"")}},
    };
    for (const Case& c : cases) {
        nv::registry::RegDeleteTree(nv::registry::HKEY_CURRENT_USER,
                                    QStringLiteral("Software\\Tessaline"));
        writeTruVoiceUser(true);
        // The old TruVoice values are rewritten in place; a null value in the case deletes that
        // value instead.
        nv::registry::HKEY key = nullptr;
        nv::registry::RegOpenKeyEx(nv::registry::HKEY_CURRENT_USER, nv::settings::kOldSettingsKey,
                                   nv::registry::KEY_ALL_ACCESS, &key);
        const std::pair<const char*, const char*> values[] = {
            {"vVol", c.vVol}, {"vPit", c.vPit}, {"vSpd", c.vSpd}};
        for (const auto& [name, value] : values) {
            if (value)
                nv::registry::RegSetValueEx(key, QLatin1String(name), nv::registry::REG_SZ,
                                            QLatin1String(value));
            else
                nv::registry::RegDeleteValue(key, QLatin1String(name));
        }
        nv::registry::RegCloseKey(key);
        // Yes is queued for any deletion question; the test then checks that the key survives,
        // which shows the question was never asked.
        answer("yes");
        QFile::remove(tracePath());

        ClickButtons result = OK;
        ASSERT_EQ(ShowLanguageDlg(false, false, &result), S_OK);
        EXPECT_EQ(result, NotOpened);
        expectStored(c.expected);
        // The values that did convert are kept as if nothing had failed.
        expectStored({{"Lang", "2000"},
                      {"Voice", peterVoice()},
                      {"TestText", "Hallo Welt"},
                      {"Brackets", "1111"}});
        EXPECT_FALSE(msgWindowOpen());
        // One message, in German, naming what was left out; no deletion question, so the
        // old settings stay although the answers would have said yes.
        const QStringList boxes = traceOf(QStringLiteral("msgbox"));
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("msgbox\tNarravox\t48\tDiese alten "
                                                       "Einstellungen")));
        for (const QString& name : c.named)
            EXPECT_TRUE(boxes[0].contains(name)) << boxes[0].toStdString();
        EXPECT_TRUE(oldKeyExists(nv::settings::kOldSettingsKey));
    }
}

// A language already in the new store stops the import: check is 4, nothing is taken over, and no
// dialog or box is traced.
TEST_F(ImportOldSettingsTest, StoredLanguageMeansNoImport) {
    writeTruVoiceUser(true);
    writeNew(QStringLiteral("Lang"), QStringLiteral("1000"));
    int check = 0;
    ASSERT_EQ(CheckOldSettings(&check), S_OK);
    EXPECT_EQ(check, 4);
    EXPECT_EQ(stored(QStringLiteral("SelAgentFile")), QStringLiteral("<unset>"));
    EXPECT_TRUE(trace().isEmpty());
}

// Without an old AgentFile there is nothing to import, even with an old Lang: check is 4 and the
// language is not taken over.
TEST_F(ImportOldSettingsTest, NoOldAgentFileMeansNothingToImport) {
    writeOld(QStringLiteral("Lang"), QStringLiteral("DE"));
    int check = 0;
    ASSERT_EQ(CheckOldSettings(&check), S_OK);
    EXPECT_EQ(check, 4);
    EXPECT_EQ(stored(QStringLiteral("Lang")), QStringLiteral("<unset>"));
}

} // namespace
