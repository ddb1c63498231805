// The object's ShowOptionsDlg and the read-out that opens the dialog when no folder is set.
#include "OptionsTestSupport.h"
#include "info/About.h"

#include "com/Bstr.h"
#include "forms/frmSetLang.h"
#include "object/Narravox.h"

#include <QEventLoop>
#include <QTimer>

namespace {

using nv::options::frmOptions;
using LanguageScript = nv::test::DialogScript<nv::forms::frmSetLang>;

// Drives ShowOptionsDlg on a real object; the two scripts answer the options and language dialogs
// with the handlers queued through then.
class ShowOptionsDlgTest : public OptionsTest {
protected:
    ClickButtons show() {
        // -1 marks a result the call never wrote.
        ClickButtons result = ClickButtons(-1);
        EXPECT_EQ(object->ShowOptionsDlg(&result), S_OK);
        return result;
    }
    // Picks folder, Agent and voice as a user would, then OK.
    void chooseAndConfirm(frmOptions& f) {
        // The dialog must be active for the key click below to reach its widgets.
        f.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        f.agentPage().txtAgentPath()->setFocus();
        f.agentPage().txtAgentPath()->setText(agents());
        // Tab leaves the path field the way a user would before the list is used.
        QTest::keyClick(f.agentPage().txtAgentPath(), Qt::Key_Tab);
        f.agentPage().lvAgents()->setFocus();
        f.agentPage().lvAgents()->setCurrentRow(0);
        // Row 0 is Tester, the only character written into the folder.
        QTest::mouseClick(f.agentPage().cmdSelAgent(), Qt::LeftButton);
        choose(f.speechPage().cboSpeechDriver(), "TruVoice");
        choose(f.speechPage().cboSpeechLanguage(), "English");
        choose(f.speechPage().cboSpeechVoice(), "Mary");
        f.speechPage().slSpeed()->setValue(120);
        QTest::mouseClick(f.cmdOK(), Qt::LeftButton);
        if (f.isVisible()) { // a check failed: end the test instead of waiting for ever
            ADD_FAILURE() << messages().join(" | ").toStdString();
            f.reject();
        }
    }

    // Each test gets its own object; the stored settings come from SetUp and the test itself.
    nv::com::ComPtr<nv::object::Narravox> object = nv::object::Narravox::create();
    OptionsScript options;
    LanguageScript languages;
};

TEST_F(ShowOptionsDlgTest, ReturnsTheButtonThatClosedTheDialog) {
    storeComplete();
    const struct {
        const char* way;
        std::function<void(frmOptions&)> close;
        ClickButtons expected;
    } cases[] = {
        {"OK", [](frmOptions& f) { QTest::mouseClick(f.cmdOK(), Qt::LeftButton); }, OK},
        {"Cancel", [](frmOptions& f) { QTest::mouseClick(f.cmdCancel(), Qt::LeftButton); }, Cancel},
        {"close box", [](frmOptions& f) { f.close(); }, Cancel},
    };
    // Each case queues one handler and shows the dialog once, so three dialogs open in turn.
    for (const auto& c : cases) {
        options.then(c.close);
        EXPECT_EQ(show(), c.expected) << c.way;
    }
    EXPECT_EQ(options.unexpected(), 0);
    // The trace holds one dialog line per showing.
    EXPECT_EQ(traced("dialog").count({"dialog", "frmOptions"}), 3);
}

TEST_F(ShowOptionsDlgTest, TheDialogShowsTheValuesOfTheObjectThatOpenedIt) {
    storeComplete();
    nv::settings::WrapperInfo seen;
    nv::options::setAboutDialogOpener(
        [&seen](QWidget*, const nv::settings::WrapperInfo& w) { seen = w; });
    nv::com::Bstr name(QStringLiteral("My Editor"));
    ASSERT_EQ(object->put_WrapperName(name.ref()), S_OK);
    options.then([](frmOptions& f) {
        QTest::mouseClick(f.cmdAbout(), Qt::LeftButton);
        f.reject();
    });
    EXPECT_EQ(show(), Cancel);
    EXPECT_EQ(seen.name, "My Editor");
    // Restores the default opener so later tests open the real About box.
    nv::options::setAboutDialogOpener([](QWidget* parent, const nv::settings::WrapperInfo& w) {
        nv::info::ShowAbout(parent, w);
    });
}

TEST_F(ShowOptionsDlgTest, ACancelledLanguageDialogReturnsZeroAndKeepsTheCharacter) {
    store("AgentPath", agents());
    store("SelAgentFile", "Tester.acs");
    nv::com::Bstr none;
    ASSERT_EQ(object->ShowAgent(none.ref(), none.ref()), S_OK);
    ASSERT_TRUE(nv::readout::IsAgentLoaded());
    // No language is stored, so the language dialog appears first; cancelling it ends the call
    // with 0 before the options dialog shows.
    languages.then([](nv::forms::frmSetLang& d) { d.reject(); });
    EXPECT_EQ(show(), ClickButtons(0));
    EXPECT_EQ(options.shown(), 0);
    // The character shown beforehand stays loaded, unlike when the options dialog opens.
    EXPECT_TRUE(nv::readout::IsAgentLoaded());
}

// The language is read before the dialog opens: a damaged one must not keep it closed.
TEST_F(ShowOptionsDlgTest, ADamagedLanguageIsNamedAndMayBeResetToOpenTheDialog) {
    storeComplete();
    store("Lang", "Deutsch");
    // Declining the reset makes the call fail with a type mismatch whose text names the setting
    // and its value.
    answer("no");
    ClickButtons result = ClickButtons(-1);
    EXPECT_EQ(object->ShowOptionsDlg(&result), VB_E_TYPEMISMATCH);
    EXPECT_EQ(QString::fromUtf16(NvComLastErrorText()),
              "The stored setting \"Lang\" holds \"Deutsch\", which is no valid number (type "
              "mismatch).");
    EXPECT_EQ(options.shown(), 0);

    // Accepting the reset leaves the language unset, so the language dialog is asked for and its
    // OK stores 1000.
    answer("yes");
    languages.then([](nv::forms::frmSetLang& d) { QTest::mouseClick(d.cmdOK(), Qt::LeftButton); });
    options.then([](frmOptions& f) { f.reject(); });
    EXPECT_EQ(show(), Cancel);
    EXPECT_EQ(languages.shown(), 1) << "a language not set is asked for";
    EXPECT_EQ(options.shown(), 1);
    EXPECT_EQ(stored("Lang"), "1000");
}

// Qt's own texts are German in the German dialog, and the host's English afterwards.
TEST_F(ShowOptionsDlgTest, QtsOwnTextsFollowTheDialogsLanguage) {
    storeComplete();
    // 2000 selects the German dialog.
    store("Lang", "2000");
    const auto yes = [] { return QCoreApplication::translate("QPlatformTheme", "&Yes"); };
    QString inGerman, afterSwitch;
    options.then([&](frmOptions& f) {
        inGerman = yes();
        // Choosing English on the language page switches Qt's texts at once, before the dialog
        // closes.
        f.languagePage().lvLanguages()->setCurrentRow(0); // English
        afterSwitch = yes();
        f.reject();
    });
    EXPECT_EQ(show(), Cancel);
    EXPECT_EQ(inGerman, "&Ja");
    EXPECT_EQ(afterSwitch, "&Yes");
    // After the call the host's texts are English again.
    EXPECT_EQ(yes(), "&Yes");
}

// A Qt host whose only window is our dialog: closing it while one of our loops runs inside
// it (the settings test's read-out) must not end the host's event loop, so the next call
// still shows the dialog.
TEST_F(ShowOptionsDlgTest, ClosingTheDialogDuringAReadingKeepsTheHostRunning) {
    storeComplete();
    // The first handler closes the dialog from inside a nested loop, as the settings test's
    // read-out runs one.
    options.then([](frmOptions& f) {
        QEventLoop reading;
        QTimer::singleShot(0, &f, [&f, &reading] {
            f.close(); // the host's last window
            QTimer::singleShot(0, &reading, &QEventLoop::quit);
        });
        reading.exec();
    });
    bool secondShown = false;
    options.then([&secondShown](frmOptions& f) {
        secondShown = true;
        f.reject();
    });
    ClickButtons first = ClickButtons(-1), second = ClickButtons(-1);
    // Both calls run inside the application's event loop, as in a Qt host; exit ends the loop once
    // both return.
    QTimer::singleShot(0, qApp, [&] {
        object->ShowOptionsDlg(&first);
        object->ShowOptionsDlg(&second);
        QCoreApplication::exit(0);
    });
    // The test depends on quitting on the last closed window being on, so closing the dialog could
    // end exec early.
    ASSERT_TRUE(QGuiApplication::quitOnLastWindowClosed());
    QCoreApplication::exec();
    EXPECT_EQ(first, Cancel);
    EXPECT_TRUE(secondShown) << "the host's event loop ended with the dialog";
    EXPECT_EQ(second, Cancel);
}

TEST_F(ShowOptionsDlgTest, TheCharacterIsUnloadedBeforeTheDialogOpens) {
    storeComplete();
    nv::com::Bstr none;
    ASSERT_EQ(object->ShowAgent(none.ref(), none.ref()), S_OK);
    clearTrace();
    options.then([](frmOptions& f) { f.reject(); });
    EXPECT_EQ(show(), Cancel);
    EXPECT_FALSE(nv::readout::IsAgentLoaded());
    QStringList kinds;
    // Records only whether each kind occurs, so the comparison checks that both appeared.
    for (const char* kind : {"agent.unload", "dialog"}) {
        if (!traced(kind).isEmpty())
            kinds << kind;
    }
    EXPECT_EQ(kinds, QStringList({"agent.unload", "dialog"}));
}

// A fresh user: the read-out asks for the language, then for the options, and goes on
// with what was chosen there.
TEST_F(ShowOptionsDlgTest, AReadOutWithNothingStoredOpensTheDialogAndGoesOn) {
    // Nothing is stored, so the read-out shows the language dialog and then the options dialog,
    // where a folder, Tester and Mary are chosen.
    languages.then([](nv::forms::frmSetLang& d) { QTest::mouseClick(d.cmdOK(), Qt::LeftButton); });
    options.then([this](frmOptions& f) { chooseAndConfirm(f); });
    nv::com::Bstr text(QStringLiteral("Hello there"));
    ASSERT_EQ(object->ReadOut(text.ref(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                              nullptr, nullptr),
              S_OK);
    EXPECT_EQ(languages.shown(), 1);
    EXPECT_EQ(options.shown(), 1);
    EXPECT_EQ(traced("agent.load").value(0).value(2), agents() + "/Tester.acs");
    EXPECT_EQ(traced("agent.tts").value(0).value(2), mary.bracedModeId());
    ASSERT_EQ(traced("agent.speak").size(), 1);
    EXPECT_TRUE(traced("agent.speak")[0].value(2).endsWith("Hello there"));
    EXPECT_TRUE(traced("agent.speak")[0].value(2).contains("spd=120"));
    // The path reminder appears while no folder is set, yet the read-out still goes on with the
    // choices made.
    EXPECT_TRUE(messages().contains("Please enter the path to the Microsoft Agents!"));
    // The chosen character is stored, unlike values used only by the settings test.
    EXPECT_EQ(stored("SelAgentFile"), "Tester.acs");
}

TEST_F(ShowOptionsDlgTest, AReadOutWhoseDialogIsCancelledSpeaksNothing) {
    store("Lang", "1000");
    // Cancelling leaves no folder or character, so nothing is loaded or spoken although the call
    // returns S_OK.
    options.then([](frmOptions& f) { f.reject(); });
    nv::com::Bstr text(QStringLiteral("Hello"));
    ASSERT_EQ(object->ReadOut(text.ref(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                              nullptr, nullptr),
              S_OK);
    EXPECT_TRUE(traced("agent.load").isEmpty());
    EXPECT_TRUE(traced("agent.speak").isEmpty());
}

} // namespace
