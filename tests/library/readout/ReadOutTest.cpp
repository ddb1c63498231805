/*
 * Tests ReadOut, ReadOutEx, ShowAgent and the object's other members against the fake voice and
 * the test character. They cover how text is split into lines, cleaned of brackets and tagged;
 * which agent acts happen and in what order; and which messages and result codes follow missing or
 * wrong settings and arguments. They also cover how a stop, an unload or an exception ends a call.
 * Most tests read the trace file the fixture sets up. Those needing their own timing install
 * InstantAgentBackend or their own view through ReadOutContext and remove it before they end.
 * StopTest drives the real character and stops it through the wrapper, a double click or the
 * character's menu.
 */
#include "InstantAgentBackend.h"
#include "ReadOutFixture.h"

#include "agent/Balloon.h"
#include "agent/CharacterWindow.h"
#include "readout/AgentHost.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QTest>

#include <functional>
#include <new>
#include <stdexcept>
#include <thread>
#include <utility>

namespace {

TEST_F(ReadOutTest, LinesAreCleanedTaggedAndSpokenInOrder) {
    // If the text has CR LF it is split there and a lone LF stays inside a line; otherwise it is
    // split on CR or LF, so "a\n" gives an empty last line. Bars and backslashes are removed. A
    // brackets mode has one digit per kind, in the order (), [], {}, <>, and 0 removes that kind
    // along with its content: "0101" turns "(r) [s] {c} <a>" into " [s]  <a>". An unclosed bracket
    // removes everything to the end, and repeat 2 gives three passes.
    const struct {
        const char* name;
        ReadOutCall call;
        QStringList spoken;
    } cases[] = {
        {"one line", {"Hello"}, {Prefix + "Hello"}},
        {"CR LF", {"a\r\nb"}, {Prefix + "a", Prefix + "b"}},
        {"CR LF first, LF stays", {"a\r\nb\nc"}, {Prefix + "a", Prefix + "b\nc"}},
        {"CR", {"a\rb"}, {Prefix + "a", Prefix + "b"}},
        {"LF, last line empty", {"a\n"}, {Prefix + "a", Prefix}},
        {"bar and backslash", {"price | 3\\4"}, {Prefix + "price  34"}},
        {"mode 0101", {.text = "(r) [s] {c} <a>", .brackets = "0101"}, {Prefix + " [s]  <a>"}},
        {"mode 0", {.text = "(r) [s]", .brackets = "0"}, {Prefix + " [s]"}},
        {"unclosed", {.text = "a (b c", .brackets = "0000"}, {Prefix + "a "}},
        {"repeat 2", {.text = "x", .repeat = 2}, {Prefix + "x", Prefix + "x", Prefix + "x"}},
        {"speed given", {.text = "x", .speed = 120}, {"\\spd=120\\\\pit=100\\\\vol=65535\\x"}},
        {"all given",
         {.text = "x", .speed = 1, .pitch = 2, .volume = 3},
         {"\\spd=1\\\\pit=2\\\\vol=3\\x"}},
    };
    for (const auto& c : cases) {
        // Each case starts without a trace file, so spoken() holds only that case's lines.
        QFile::remove(tracePath());
        ASSERT_EQ(readOut(c.call), S_OK) << c.name;
        EXPECT_EQ(spoken(), c.spoken) << c.name;
    }
}

TEST_F(ReadOutTest, StoredRepeatCountAndBracketsApplyWhenNotGiven) {
    // No arguments are given, so the stored RepeatText 1 gives two passes and Brackets 0111
    // removes the round brackets with their content.
    store("RepeatText", "1");
    store("Brackets", "0111");
    ASSERT_EQ(readOut({"(no) yes"}), S_OK);
    EXPECT_EQ(spoken(), (QStringList{Prefix + " yes", Prefix + " yes"}));
}

TEST_F(ReadOutTest, ShowSpeakHideInThatOrder) {
    ASSERT_EQ(readOut({"one\ntwo"}), S_OK);
    // ReadOut loads the character, sets its Stop command, shows it and selects the voice. It then
    // speaks each line, hides the character and unloads it.
    const QStringList expected = {"agent.load",  "agent.command", "agent.show", "agent.tts",
                                  "agent.speak", "agent.speak",   "agent.hide", "agent.unload"};
    EXPECT_EQ(acts(), expected);
    const QList<QStringList> lines = trace();
    EXPECT_EQ(lines[0], (QStringList{"agent.load", "NV_Agent", dir.filePath("Tester.acs")}));
    EXPECT_EQ(lines[1], (QStringList{"agent.command", "Stop", "Stop"}));
    // agent.tts carries the mode id taken from the stored voice.
    EXPECT_EQ(lines[3], (QStringList{"agent.tts", "NV_Agent", peter.bracedModeId()}));
    EXPECT_FALSE(nv::readout::IsAgentLoaded());
    ASSERT_EQ(engine->requests().size(), 2);
    EXPECT_EQ(engine->requests()[0].modeId, peter.bracedModeId());
}

TEST_F(ReadOutTest, ALostSoundDeviceFailsTheReadOutWithItsReason) {
    // The fake engine fails while playing, so the read-out stops at its first line.
    engine->setOutputFailure(QStringLiteral("the sound device was lost while playing"));
    const QString reason = QStringLiteral(
        "The text could not be read aloud: the sound device was lost while playing.");

    EXPECT_EQ(readOut({"one\ntwo\nthree"}), E_FAIL);
    EXPECT_EQ(spoken().size(), 1) << "lines after the loss would not be heard either";
    EXPECT_EQ(QString::fromUtf16(NvComLastErrorText()), reason);
    EXPECT_EQ(acts().mid(acts().size() - 2), (QStringList{"agent.hide", "agent.unload"}))
        << "the character does not stay on the screen";

    // ReadOutEx needs a character already shown, which ShowAgent provides.
    ASSERT_EQ(showAgent(), S_OK);
    EXPECT_EQ(readOutEx({"four\nfive"}), E_FAIL);
    EXPECT_EQ(QString::fromUtf16(NvComLastErrorText()), reason);
    EXPECT_TRUE(nv::readout::IsAgentLoaded())
        << "ReadOutEx leaves showing and hiding to the caller";

    // Clearing the engine's failure shows that the failure does not stick to the object.
    engine->setOutputFailure({});
    EXPECT_EQ(readOutEx({"six"}), S_OK) << "the next read-out plays again";
}

TEST_F(ReadOutTest, TheStopCommandIsCaptionedInTheCurrentLanguage) {
    // With Lang 2000, the caption in field 2 of the second trace line is German.
    store("Lang", "2000");
    ASSERT_EQ(showAgent(), S_OK);
    EXPECT_EQ(trace()[1], (QStringList{"agent.command", "Stop", "Stopp"}));
    EXPECT_EQ(object->HideAgent(), S_OK);
    // mid(3) skips the load, command and show acts.
    EXPECT_EQ(acts().mid(3), (QStringList{"agent.hide", "agent.unload"}));
}

// A view whose hide animation ends a turn of the event loop later, unless cut short.
class SlowHideView : public nv::agent::test::InstantView {
public:
    // SlowHideView keeps hide's completion and runs it from a queued call, while cancelTransition
    // drops it; a cancelled hide therefore never logs "hidden". The destructor logs "gone" when
    // the view is destroyed.
    explicit SlowHideView(QStringList* log) : log_(log) {}
    ~SlowHideView() override { *log_ << "gone"; }

    void hideCharacter(Done done) override {
        *log_ << "hiding";
        pending_ = std::move(done);
        QMetaObject::invokeMethod(
            this,
            [this] {
                // A cancelled transition has cleared pending_, so there is nothing to run.
                if (!pending_)
                    return;
                *log_ << "hidden";
                // exchange empties pending_ before the call, so a call made from inside done finds
                // nothing left to run.
                std::exchange(pending_, nullptr)();
            },
            Qt::QueuedConnection);
    }
    void cancelTransition() override { pending_ = nullptr; }

private:
    QStringList* log_;
    Done pending_;
};

TEST_F(ReadOutTest, HideAgentLetsTheHideAnimationEndBeforeUnloading) {
    // Starts with no loaded instance, so ShowAgent loads the character through the backend set
    // below.
    nv::readout::frmAgent::unloadInstance();
    QStringList log;
    auto backend = std::make_shared<nv::agent::test::InstantAgentBackend>();
    backend->makeView = [&log] { return std::make_unique<SlowHideView>(&log); };
    nv::readout::ReadOutContext::current().agentBackend = backend;
    ASSERT_EQ(showAgent(), S_OK);

    EXPECT_EQ(object->HideAgent(), S_OK);
    EXPECT_FALSE(nv::readout::IsAgentLoaded());
    nv::readout::frmAgent::unloadInstance();
    nv::readout::ReadOutContext::current().agentBackend.reset();
    // The log shows that HideAgent waited for the queued end of the hide before the view was
    // destroyed. Had the hide been cut short, the log would read "hiding, gone".
    EXPECT_EQ(log.join(", ").toStdString(), "hiding, hidden, gone");
}

TEST_F(ReadOutTest, EachMissingSettingHasItsMessageInBothLanguages) {
    const struct {
        const char* setting;
        const char* english;
        const char* german;
    } cases[] = {
        {"VoiceSpeed", "No speed was set!", "Es wurde keine Geschwindigkeit eingestellt!"},
        {"VoicePitch", "No voice pitch was set!", "Es wurde keine Stimmhöhe eingestellt!"},
        {"VoiceVolume", "No volume was set!", "Es wurde keine Lautstärke eingestellt!"},
        {"RepeatText", "No repeat number was set!",
         "Es wurde keine Wiederholungszahl eingestellt!"},
        {"Brackets", "No brackets reading mode was set!",
         "Es wurde kein Klammer-Lesemodus eingestellt!"},
        {"SelAgentFile", "No Agent file was set!", "Es wurde keine Agent-Datei eingestellt!"},
    };
    for (const auto& c : cases) {
        // Each setting is checked in both languages, each time from a fresh SetUp: 1000 selects
        // the English text and 2000 the German one.
        for (const char* language : {"1000", "2000"}) {
            SetUp();
            store("Lang", language);
            unset(c.setting);
            // A missing setting does not fail the call: the result stays S_OK, one message box is
            // shown, and nothing is loaded or spoken.
            ASSERT_EQ(readOut({"never spoken"}), S_OK) << c.setting;
            const QString expected = QString::fromUtf8(language[0] == '1' ? c.english : c.german);
            EXPECT_EQ(messages(), QStringList{expected}) << c.setting;
            EXPECT_TRUE(spoken().isEmpty()) << c.setting;
            const QList<QStringList> lines = trace();
            for (const QStringList& line : lines) {
                if (line[0] == "msgbox") {
                    EXPECT_EQ(line.mid(1, 2), (QStringList{"Narravox", "16"}));
                }
            }
            EXPECT_FALSE(nv::readout::IsAgentLoaded()) << c.setting;
            TearDown();
        }
    }
}

TEST_F(ReadOutTest, AWrongVoiceIsReportedAndTheReadOutGoesOnWithoutAModeId) {
    // A voice of three parts, one of five parts and an empty one all fail to split into the four
    // stored parts. The message is shown, yet the line is still read, with an empty mode id in
    // field 2 of agent.tts.
    for (const char* voice : {"TruVoice - English - Peter", "a - b - c - {X} - e", ""}) {
        SetUp();
        store("Voice", voice);
        ASSERT_EQ(readOut({"still spoken"}), S_OK);
        EXPECT_EQ(messages(), QStringList{"No or a wrong TTS ID was set!"}) << voice;
        EXPECT_EQ(spoken(), QStringList{Prefix + "still spoken"}) << voice;
        EXPECT_TRUE(acts().contains("agent.tts"));
        for (const QStringList& line : trace()) {
            if (line[0] == "agent.tts") {
                EXPECT_EQ(line.value(2), "");
            }
        }
        TearDown();
    }
}

TEST_F(ReadOutTest, AGivenModeIdThatNoVoiceHasFailsTheCall) {
    ASSERT_EQ(showAgent(), S_OK);
    // Neither a plain name nor a well-formed id that no voice has is accepted, and the error
    // description names the value given.
    for (const char* modeId : {"Peter", "{00000000-0000-0000-0000-000000000001}"}) {
        EXPECT_EQ(readOutEx({.text = "x", .modeId = modeId}), E_INVALIDARG) << modeId;
        EXPECT_TRUE(nv::settings::LibraryContext::current().errorDescription.contains(modeId));
    }
    EXPECT_TRUE(spoken().isEmpty());
    // Any case and either shape of an installed mode's id is that mode.
    const QString bare = peter.modeIdText().toUpper();
    ASSERT_EQ(readOutEx({.text = "y", .modeId = bare}), S_OK);
    EXPECT_EQ(spoken(), QStringList{Prefix + "y"});
}

TEST_F(ReadOutTest, AGivenArgumentStandsInForAMissingSetting) {
    // With these settings missing, the arguments given take their place without any message.
    unset("VoiceSpeed");
    unset("Voice");
    unset("SelAgentFile");
    unset("AgentPath");
    ASSERT_EQ(readOut({.text = "x",
                       .agentPath = dir.path(),
                       .agentFile = "Tester.acs",
                       .modeId = peter.bracedModeId(),
                       .speed = 90}),
              S_OK);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(spoken(), QStringList{"\\spd=90\\\\pit=100\\\\vol=65535\\x"});
    // Nothing given is stored.
    EXPECT_EQ(nv::registry::RegReadString(nv::settings::kSettingsKey, "AgentPath", "<unset>"),
              "<unset>");
}

TEST_F(ReadOutTest, StoredNumbersKeepTheirWidthAndFailTheCall) {
    // RepeatText is read as a 16-bit count, so 32768 overflows it. Lang 2147483648 is one past the
    // 32-bit maximum, and a word where a number belongs is a type mismatch. Each case fails the
    // call before anything is spoken.
    const struct {
        const char* setting;
        const char* value;
        HRESULT expected;
    } cases[] = {
        {"RepeatText", "32768", VB_E_OVERFLOW},
        {"VoiceSpeed", "fast", VB_E_TYPEMISMATCH},
        {"Lang", "2147483648", VB_E_OVERFLOW},
    };
    for (const auto& c : cases) {
        SetUp();
        store(c.setting, c.value);
        EXPECT_EQ(readOut({"x"}), c.expected) << c.setting;
        EXPECT_TRUE(spoken().isEmpty()) << c.setting;
        TearDown();
    }
}

TEST_F(ReadOutTest, AMissingOrDamagedCharacterFileFailsTheCall) {
    // A file that exists but holds no character fails just like a missing one.
    QFile damaged(dir.filePath("Damaged.acs"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("no character");
    damaged.close();
    for (const char* file : {"Nobody.acs", "Damaged.acs"}) {
        EXPECT_EQ(readOut({.text = "x", .agentFile = file}), E_FAIL) << file;
        EXPECT_TRUE(nv::settings::LibraryContext::current().errorDescription.contains(file));
        EXPECT_FALSE(nv::readout::IsAgentLoaded());
    }
    EXPECT_TRUE(spoken().isEmpty());
}

// In German the message is German through and through: the file is named, the platform's
// English reason is left to the log.
TEST_F(ReadOutTest, AFileThatCannotBeLoadedIsNamedInTheUsersLanguage) {
    store("Lang", "2000");
    ASSERT_EQ(readOut({.text = "x", .agentFile = "Nobody.acs"}), E_FAIL);
    const QString reason = nv::settings::LibraryContext::current().errorDescription;
    // Only the start and end are compared, because the folder in between is the test's temporary
    // one.
    EXPECT_TRUE(reason.startsWith("Die Agent-Datei \"") && reason.endsWith("/Nobody.acs\" kann "
                                                                           "nicht geladen werden."))
        << reason.toStdString();
}

// The reason of a failure (which file, why) reaches early- and late-bound callers alike.
TEST_F(ReadOutTest, TheReasonOfAFailureReachesTheCaller) {
    ASSERT_EQ(readOut({.text = "x", .agentFile = "Nobody.acs"}), E_FAIL);
    const QString reason = QString::fromUtf16(NvComLastErrorText());
    EXPECT_TRUE(reason.contains("Nobody.acs") && reason.contains("cannot be loaded"))
        << reason.toStdString();

    // Late binding: the member is looked up by name and called through Invoke.
    BSTR name = SysAllocString(u"ShowAgent");
    DISPID id = 0;
    ASSERT_EQ(object->GetIDsOfNames(IID_NULL, &name, 1, 0, &id), S_OK);
    SysFreeString(name);
    // IDispatch passes arguments last-first, so args[0] is the file and args[1] the folder.
    VARIANT args[2]; // reversed: file, folder
    args[0].vt = args[1].vt = VT_BSTR;
    args[0].bstrVal = SysAllocString(u"Missing.acs");
    args[1].bstrVal = SysAllocString(u"");
    // Two positional arguments and no named ones.
    DISPPARAMS params{args, nullptr, 2, 0};
    EXCEPINFO exception{};
    // Under Invoke, a failing member answers DISP_E_EXCEPTION and puts its reason in the
    // EXCEPINFO; that is the same text NvComLastErrorText returns.
    EXPECT_EQ(
        object->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, &exception, nullptr),
        DISP_E_EXCEPTION);
    const QString description = nv::com::fromBstr(exception.bstrDescription);
    EXPECT_TRUE(description.contains("Missing.acs")) << description.toStdString();
    EXPECT_EQ(QString::fromUtf16(NvComLastErrorText()), description);
    // The caller owns both the argument strings and the strings Invoke filled into EXCEPINFO, so
    // it frees them.
    for (VARIANT& arg : args)
        VariantClear(&arg);
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);

    ASSERT_EQ(readOut({"fine"}), S_OK);
    EXPECT_EQ(QString::fromUtf16(NvComLastErrorText()), "") << "a call that succeeds clears it";
}

TEST_F(ReadOutTest, ReadOutExWithoutAShownCharacterSpeaksNothing) {
    // No character has been shown, so ReadOutEx writes nothing to the trace.
    EXPECT_EQ(readOutEx({"x"}), S_OK);
    EXPECT_TRUE(trace().isEmpty());
    EXPECT_EQ(object->HideAgent(), S_OK);
    EXPECT_EQ(object->UnloadAgent(), S_OK);
    EXPECT_EQ(object->StopSpeaking(), S_OK);
    // StopSpeaking with nothing loaded leaves the stop flag as it was.
    EXPECT_FALSE(nv::readout::ReadOutContext::current().stopFlag) << "nothing loaded, no stop";
}

// A stop asked for before a read-out neither blocks it nor is lost to a read-out that
// ends at a missing setting.
TEST_F(ReadOutTest, AnEarlierStopIsClearedOnlyOnceTheChecksHavePassed) {
    auto& stopFlag = nv::readout::ReadOutContext::current().stopFlag;
    ASSERT_EQ(showAgent(), S_OK);
    unset("VoicePitch");
    // The stop is requested before the call, and with VoicePitch missing the read-out ends at its
    // checks.
    stopFlag = true;
    ASSERT_EQ(readOutEx({"not read"}), S_OK);
    EXPECT_TRUE(stopFlag);
    EXPECT_TRUE(spoken().isEmpty());

    store("VoicePitch", "100");
    // This time the checks pass, so the flag is cleared and the line is read.
    ASSERT_EQ(readOutEx({"read"}), S_OK);
    EXPECT_FALSE(stopFlag);
    EXPECT_EQ(spoken(), QStringList{Prefix + "read"});
}

TEST_F(ReadOutTest, ShowAgentWithoutAFileLeavesNoCharacterLoaded) {
    ASSERT_EQ(showAgent(), S_OK);
    ASSERT_TRUE(nv::readout::IsAgentLoaded());
    // With no file set, ShowAgent first unloads the character it showed before and then shows the
    // message.
    unset("SelAgentFile");
    ASSERT_EQ(showAgent(), S_OK);
    EXPECT_EQ(messages(), QStringList{"No Agent file was set!"});
    EXPECT_FALSE(nv::readout::IsAgentLoaded()) << "the character shown before is unloaded first";
}

// Stored names come from a platform where letter case does not matter; the folder's
// entries decide, an exact match first, else the first in code-unit order.
TEST_F(ReadOutTest, TheCharacterFileIsFoundWhateverItsLetterCase) {
    // An exact name wins. Otherwise the first entry in code-unit order wins, and upper case comes
    // before lower, so a stored OLO.ACS among olo.acs and Olo.acs loads Olo.acs, since 'O' comes
    // before 'o'.
    const struct {
        QStringList onDisk;
        QString stored, loaded;
    } cases[] = {
        {{"OLO.ACS"}, "Olo.acs", "OLO.ACS"},
        {{"olo.acs"}, "Olo.acs", "olo.acs"},
        {{"Olo.acs"}, "Olo.acs", "Olo.acs"},
        {{"OLO.ACS"}, "OLO.ACS", "OLO.ACS"},
        {{"olo.acs"}, "OLO.ACS", "olo.acs"},
        {{"Olo.acs"}, "OLO.ACS", "Olo.acs"},
        {{"olo.acs", "OLO.ACS", "Olo.acs"}, "Olo.acs", "Olo.acs"},
        {{"olo.acs", "Olo.acs"}, "OLO.ACS", "Olo.acs"},
    };
    for (const auto& c : cases) {
        SetUp();
        QDir folder(dir.filePath("chars"));
        // Each case gets a new folder, removed at the end of the case, so no names are left over
        // from earlier cases.
        ASSERT_TRUE(folder.mkpath("."));
        for (const QString& name : c.onDisk)
            ASSERT_TRUE(QFile::copy(dir.filePath("Tester.acs"), folder.filePath(name)));
        store("AgentPath", folder.path());
        store("SelAgentFile", c.stored);
        const std::string label = (c.stored + " in " + c.onDisk.join(' ')).toStdString();
        EXPECT_EQ(readOut({"found"}), S_OK) << label;
        EXPECT_EQ(spoken(), QStringList{Prefix + "found"}) << label;
        for (const QStringList& line : trace()) {
            if (line.value(0) == "agent.load") {
                EXPECT_EQ(line.value(2), folder.filePath(c.loaded)) << label;
            }
        }
        folder.removeRecursively();
        TearDown();
    }
}

TEST_F(ReadOutTest, ShowAgentTwiceKeepsOneCharacter) {
    ASSERT_EQ(showAgent(), S_OK);
    ASSERT_EQ(showAgent(), S_OK);
    EXPECT_TRUE(nv::readout::IsAgentLoaded());
    // The second ShowAgent unloads the first character, so exactly one unload appears and one
    // character stays loaded.
    EXPECT_EQ(acts().count("agent.unload"), 1);
    ASSERT_EQ(readOutEx({"once"}), S_OK);
    EXPECT_EQ(spoken(), QStringList{Prefix + "once"});
    EXPECT_TRUE(nv::readout::IsAgentLoaded()) << "ReadOutEx leaves the character shown";
}

// Windows belong to the application's thread; a call from another makes none.
TEST_F(ReadOutTest, WindowMembersRefuseOtherThreads) {
    struct Case {
        const char* member;
        std::function<HRESULT()> call;
    };
    // Out values for the dialog members; this test does not check them.
    ClickButtons clicked = NotOpened;
    VARIANT_BOOL yes = VARIANT_TRUE;
    const Case cases[] = {
        {"ShowAgent", [&] { return showAgent(); }},
        {"ReadOut", [&] { return readOut({"Hello"}); }},
        {"ReadOutEx", [&] { return readOutEx({"Hello"}); }},
        {"HideAgent", [&] { return object->HideAgent(); }},
        {"UnloadAgent", [&] { return object->UnloadAgent(); }},
        {"StopSpeaking", [&] { return object->StopSpeaking(); }},
        {"ShowLanguageDlg", [&] { return object->ShowLanguageDlg(&yes, &yes, &clicked); }},
        {"ShowOptionsDlg", [&] { return object->ShowOptionsDlg(&clicked); }},
        {"ShowAboutDlg", [&] { return object->ShowAboutDlg(); }},
    };
    // Counted before the calls, to show that no widget was created on the other thread.
    const qsizetype widgets = QApplication::allWidgets().size();
    for (const Case& c : cases) {
        HRESULT hr = S_OK;
        // Each member is called from a new thread, which is joined before the next call.
        std::thread other([&] { hr = c.call(); });
        other.join();
        EXPECT_EQ(hr, RPC_E_WRONG_THREAD) << c.member;
    }
    EXPECT_EQ(QApplication::allWidgets().size(), widgets);
    EXPECT_TRUE(acts().isEmpty()) << acts().join(", ").toStdString();
    EXPECT_EQ(showAgent(), S_OK) << "the application's own thread may";
}

// Counts of lines and passes that a 16-bit counter could not hold are read in full.
TEST_F(ReadOutTest, LongTextsAndHighRepeatCountsAreReadToTheEnd) {
    // The trace variable is removed before the character is loaded. This test counts through the
    // instant backend instead of reading the trace.
    qunsetenv("NARRAVOX_TRACE");
    nv::readout::frmAgent::unloadInstance();
    auto backend = std::make_shared<nv::agent::test::InstantAgentBackend>();
    nv::readout::ReadOutContext::current().agentBackend = backend;
    ASSERT_EQ(showAgent(), S_OK);
    QStringList lines;
    // 40000 lines, more than a 16-bit count can hold.
    for (int i = 0; i < 40000; ++i)
        lines << QString::number(i);
    ASSERT_EQ(readOutEx({lines.join("\n")}), S_OK);
    EXPECT_EQ(backend->speech->spoken, 40000);
    EXPECT_EQ(backend->speech->last, Prefix + "39999");

    backend->speech->spoken = 0;
    // Repeat 32767, the largest 16-bit value, gives 32768 passes: the first pass plus 32767
    // repeats.
    ASSERT_EQ(readOutEx({.text = "again", .repeat = 32767}), S_OK);
    EXPECT_EQ(backend->speech->spoken, 32768);
    // The test's backend is removed again, so later tests load through the default one.
    nv::readout::frmAgent::unloadInstance();
    nv::readout::ReadOutContext::current().agentBackend.reset();
}

// Stopping mid-line: the line being spoken ends and nothing after it is spoken.
class StopTest : public ReadOutTest {
protected:
    // Five milliseconds per word keeps the second line playing when the queued stop runs.
    void SetUp() override {
        ReadOutTest::SetUp();
        engine->setMsPerWord(5);
    }

    // Reads five lines three times and stops through stop() once the second line starts.
    void readAndStopInSecondLine(const std::function<void()>& stop) {
        ASSERT_EQ(showAgent(), S_OK);
        nv::agent::AgentCharacter* character = nv::readout::LoadedCharacter();
        ASSERT_NE(character, nullptr);
        int started = 0;
        // Counts the lines as the character starts them. The stop is queued at the second line, so
        // it runs from the event loop while that line plays rather than inside the signal.
        QObject::connect(character, &nv::agent::AgentCharacter::speechStarted, character, [&] {
            if (++started == 2)
                QMetaObject::invokeMethod(character, stop, Qt::QueuedConnection);
        });
        // Without the stop, five lines over four passes would give 20 requests; with it, only the
        // first two lines reach the voice.
        ASSERT_EQ(readOutEx({.text = "one two three four\ntwo three four five six seven\nthree\n"
                                     "four\nfive",
                             .repeat = 3}),
                  S_OK);
        EXPECT_EQ(engine->requests().size(), 2) << "nothing after the stopped line";
        // The voice and balloon quit the line at once: its last words never come.
        nv::agent::Balloon* balloon = shownBalloon();
        ASSERT_NE(balloon, nullptr);
        const QString secondLine = "two three four five six seven";
        // The balloon shows a beginning of the second line that ends before the line's last word.
        EXPECT_TRUE(secondLine.startsWith(balloon->shownText()))
            << balloon->shownText().toStdString();
        EXPECT_FALSE(balloon->shownText().endsWith("seven")) << "the line was spoken to its end";
        EXPECT_TRUE(nv::readout::ReadOutContext::current().stopFlag);
        EXPECT_TRUE(nv::readout::IsAgentLoaded()) << "a stop does not hide the character";
    }

    // Returns the first Balloon among all widgets, or null.
    static nv::agent::Balloon* shownBalloon() {
        for (QWidget* widget : QApplication::allWidgets()) {
            if (auto* balloon = qobject_cast<nv::agent::Balloon*>(widget))
                return balloon;
        }
        return nullptr;
    }

    // Returns the first visible character window among the top-level widgets; hidden ones are
    // skipped.
    static nv::agent::CharacterWindow* characterWindow() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* window = qobject_cast<nv::agent::CharacterWindow*>(widget);
                window && window->isVisible())
                return window;
        }
        return nullptr;
    }
};

TEST_F(StopTest, StopSpeakingByTheWrapper) {
    readAndStopInSecondLine([this] { object->StopSpeaking(); });
}

TEST_F(StopTest, DoubleClickOnTheCharacter) {
    readAndStopInSecondLine([] {
        nv::agent::CharacterWindow* window = characterWindow();
        ASSERT_NE(window, nullptr);
        // A double click inside the character window.
        QTest::mouseDClick(window, Qt::LeftButton, {}, QPoint(24, 24));
    });
}

TEST_F(StopTest, StopCommandOfTheCharactersMenu) {
    readAndStopInSecondLine([] {
        nv::agent::CharacterWindow* window = characterWindow();
        ASSERT_NE(window, nullptr);
        // Choose Stop once the menu is up, as a user would with the keyboard.
        QMetaObject::invokeMethod(
            window,
            [] {
                // Runs from the event loop once the menu opened by the context-menu event below is
                // up, and expects Stop to be the only command in it.
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                ASSERT_NE(menu, nullptr);
                ASSERT_EQ(menu->actions().size(), 1);
                EXPECT_EQ(menu->actions()[0]->text(), "Stop");
                menu->setActiveAction(menu->actions()[0]);
                QTest::keyClick(menu, Qt::Key_Return);
            },
            Qt::QueuedConnection);
        // The event is sent directly, so the window opens its menu right away while the queued
        // call above waits to choose from it.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(24, 24),
                                window->mapToGlobal(QPoint(24, 24)));
        QApplication::sendEvent(window, &event);
    });
}

TEST_F(StopTest, UnloadingMidLineEndsTheReadOut) {
    ASSERT_EQ(showAgent(), S_OK);
    nv::agent::AgentCharacter* character = nv::readout::LoadedCharacter();
    // Each line start queues an unload on the application object, so the unload runs while the
    // first line plays.
    QObject::connect(character, &nv::agent::AgentCharacter::speechStarted, character, [this] {
        QMetaObject::invokeMethod(
            qApp, [this] { object->UnloadAgent(); }, Qt::QueuedConnection);
    });
    ASSERT_EQ(readOutEx({"one two three\nfour five"}), S_OK);
    // Only the first line reached the character, yet ReadOutEx still returns S_OK.
    EXPECT_EQ(spoken().size(), 1);
    EXPECT_FALSE(nv::readout::IsAgentLoaded());
}

} // namespace

// A C++ exception inside a member never unwinds into the caller, which may be written in
// C: it comes back as the code a COM caller understands.
TEST_F(ReadOutTest, AnExceptionInsideAMemberBecomesItsResultCode) {
    // A backend whose load always throws: bad_alloc when outOfMemory is set, otherwise
    // runtime_error.
    struct ThrowingBackend : nv::agent::AgentBackend {
        bool outOfMemory = false;
        bool loadCharacter(const QString&, nv::agent::AgentCharacterParts*, QString*) override {
            if (outOfMemory)
                throw std::bad_alloc();
            throw std::runtime_error("backend failure");
        }
    };
    for (const bool outOfMemory : {false, true}) {
        nv::readout::frmAgent::unloadInstance();
        auto backend = std::make_shared<ThrowingBackend>();
        backend->outOfMemory = outOfMemory;
        nv::readout::ReadOutContext::current().agentBackend = backend;
        // Both members return a code instead of letting the exception through: E_OUTOFMEMORY for
        // bad_alloc and E_UNEXPECTED for any other exception.
        EXPECT_EQ(showAgent(), outOfMemory ? E_OUTOFMEMORY : E_UNEXPECTED);
        EXPECT_EQ(readOut({"x"}), outOfMemory ? E_OUTOFMEMORY : E_UNEXPECTED);
        // The throwing backend is removed, so later tests load through the default one.
        nv::readout::frmAgent::unloadInstance();
        nv::readout::ReadOutContext::current().agentBackend.reset();
    }
}
