/*
 * Provides the shared fixture for the options dialog tests. SetUp points the configuration, trace
 * and Windows folders at a per-test temporary directory through environment variables, wipes the
 * settings key, writes the test character and installs one fake engine with three voices. TearDown
 * undoes the environment, engine and context changes. Tests store settings with store or
 * storeComplete, create the dialog with open, drive its widgets with choose and chooseVoice, and
 * check results through stored, traced and messages. The dialog lives in form, which open replaces
 * and TearDown destroys before the character window is unloaded.
 */
#pragma once
// Each options test starts with an empty settings store, English texts, three fake voices,
// a folder holding the small test character, an empty standard character folder, message
// boxes and pickers answered automatically, and the trace of acts.

#include "DialogScript.h"
#include "PrintQString.h"
#include "TestCharacter.h"
#include "TraceFile.h"

#include "options/AgentPage.h"
#include "options/LanguagePage.h"
#include "options/MiscellaneousPage.h"
#include "options/SpeechPage.h"
#include "options/frmOptions.h"
#include "readout/AgentHost.h"
#include "readout/ReadOutContext.h"
#include "readout/frmAgent.h"
#include "registry/registry.h"
#include "settings/LibraryContext.h"
#include "settings/SettingsStore.h"
#include "speech/EngineRegistry.h"
#include "speech/FakeEngine.h"
#include "ui/AutoAnswer.h"
#include "ui/Pickers.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using OptionsScript = nv::test::DialogScript<nv::options::frmOptions>;

class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Set before any setting is read, so the settings store lands inside the temporary folder
        // and not in the real user configuration.
        qputenv("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());
        // The trace file starts absent, so traced sees only lines written during this test.
        clearTrace();
        qputenv("NARRAVOX_TRACE", dir.filePath("trace.txt").toUtf8());
        qputenv("NARRAVOX_WINDOWS_DIR", dir.filePath("windows").toUtf8());
        // Queues eight OK answers so message boxes shown during a test return at once; tests that
        // need other replies call answer, which restarts the queue.
        answer("ok,ok,ok,ok,ok,ok,ok,ok");
        qunsetenv("NARRAVOX_AUTO_PICK");
        // With the variable unset, restarting leaves no queued picks from an earlier test.
        nv::ui::restartAutoPicks();
        // Deletes the whole key so each test starts with no stored settings; stored then reports
        // "<unset>" for every name not written since.
        nv::registry::RegDeleteTree(nv::registry::HKEY_CURRENT_USER,
                                    QStringLiteral("Software\\Tessaline"));
        ASSERT_TRUE(QDir().mkpath(standardFolder()));
        ASSERT_TRUE(QDir().mkpath(agents()));
        ASSERT_TRUE(nv::acs::test::writeTestCharacter(agents() + "/Tester.acs"));
        auto& context = nv::settings::LibraryContext::current();
        // 1000 matches the "Lang" value storeComplete stores; TearDown sets it back to -1.
        context.languageBase = 1000;
        context.optionsResult = 0;
        context.errorDescription.clear();

        // Two voices share one product and language and the third differs in both, so the driver
        // and language lists each get two entries.
        peter = nv::speech::FakeEngine::makeMode("TruVoice", 1033, "Peter");
        mary = nv::speech::FakeEngine::makeMode("TruVoice", 1033, "Mary");
        hans = nv::speech::FakeEngine::makeMode("L&H TTS3000", 1031, "Hans");
        setModes({peter, mary, hans});
    }

    void TearDown() override {
        // The dialog is destroyed before the character window instance is unloaded.
        form.reset();
        nv::readout::frmAgent::unloadInstance();
        for (const char* name : {"NARRAVOX_TRACE", "NARRAVOX_AUTO_ANSWER", "NARRAVOX_AUTO_PICK",
                                 "NARRAVOX_WINDOWS_DIR"})
            qunsetenv(name);
        // Replaces the fake engines installed by setModes, so later tests see the engines the
        // environment describes.
        nv::speech::EngineRegistry::system().resetFromEnvironment();
        auto& context = nv::settings::LibraryContext::current();
        context.languageBase = -1;
        // A stop requested during one test would otherwise still be set in the next.
        nv::readout::ReadOutContext::current().stopFlag = false;
    }

    QString agents() const { return dir.filePath("agents"); }
    QString standardFolder() const { return dir.filePath("windows/msagent/chars"); }

    // Installs a single fake engine offering exactly the given voices, replacing whatever engines
    // were there.
    static void setModes(QList<nv::speech::SpeechMode> modes) {
        nv::speech::EngineRegistry::system().setEngines(
            {std::make_shared<nv::speech::FakeEngine>(std::move(modes))});
    }
    // Answers are a comma-separated list; restarting makes the new list take effect from its first
    // entry.
    static void answer(const char* answers) {
        qputenv("NARRAVOX_AUTO_ANSWER", answers);
        nv::ui::restartAutoAnswers();
    }
    static void store(const QString& name, const QString& value) {
        nv::registry::RegWriteString(nv::settings::kSettingsKey, name, value);
    }
    // The stored text, or "<unset>".
    static QString stored(const QString& name) {
        return nv::registry::RegReadString(nv::settings::kSettingsKey, name,
                                           QStringLiteral("<unset>"));
    }
    // Builds the text stored under "Voice", for example "TruVoice - English - Peter - " followed
    // by Peter's braced mode id.
    static QString voiceOf(const nv::speech::SpeechMode& mode, const QString& language) {
        return mode.productName + " - " + language + " - " + mode.speaker + " - " +
               mode.bracedModeId();
    }
    // A complete set of stored settings that the dialog opens with, Peter's voice.
    void storeComplete() {
        store("Lang", "1000");
        store("AgentPath", agents());
        store("SelAgentFile", "Tester.acs");
        store("Voice", voiceOf(peter, "English"));
    }

    // Makes, loads and shows the dialog, active, as ShowOptionsDlg would.
    nv::options::frmOptions& open() {
        // Reassigning form destroys any dialog an earlier open made.
        form = std::make_unique<nv::options::frmOptions>(nv::settings::WrapperInfo{});
        EXPECT_EQ(form->Form_Load(), S_OK);
        form->show();
        form->activateWindow();
        // Waiting for activation lets later simulated keys and clicks reach the dialog.
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return *form;
    }

    // Trace lines of one kind, fields split (escapes kept as written).
    QList<QStringList> traced(const QString& kind) const {
        QList<QStringList> lines;
        // Field 2 of a line carries the value the tests compare, such as a file or a mode id;
        // messages reads the box text from field 3.
        for (const QString& line : nv::test::traceLinesOf(dir.filePath("trace.txt"), kind))
            lines << line.split('\t');
        return lines;
    }
    QStringList messages() const {
        QStringList texts;
        for (const QStringList& line : traced("msgbox"))
            texts << line.value(3);
        return texts;
    }
    void clearTrace() { QFile::remove(dir.filePath("trace.txt")); }

    static QStringList items(const QListWidget* list) {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }
    static QStringList entries(const QComboBox* box) {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    }
    // Chooses an entry as a user would (by keyboard on the closed list).
    static void choose(QComboBox* box, const QString& text) {
        // findText matches the whole text exactly by default, so a missing entry fails the test
        // here instead of selecting index -1.
        const int at = box->findText(text);
        ASSERT_GE(at, 0) << text.toStdString();
        box->setCurrentIndex(at);
        // setCurrentIndex alone emits only currentIndexChanged; activated is the signal a user's
        // choice emits, so handlers tied to it run too.
        emit box->activated(at);
    }
    // Driver, then language, then voice: the order a user fills the three lists.
    void chooseVoice(const QString& driver, const QString& language, const QString& voice) {
        choose(form->speechPage().cboSpeechDriver(), driver);
        choose(form->speechPage().cboSpeechLanguage(), language);
        choose(form->speechPage().cboSpeechVoice(), voice);
    }

    // Removed with all its files when the fixture ends; every path the tests use lives under it.
    QTemporaryDir dir;
    nv::speech::SpeechMode peter, mary, hans;
    std::unique_ptr<nv::options::frmOptions> form;
};
