// narravox-say from the outside: a registered library, a fake voice, a test character as
// the installed one, and the trace of what the character did.
#include "PrintQString.h"
#include "SayProgramTest.h"
#include "TestCharacter.h"
#include "TraceFile.h"

#include "registry/registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileSystemWatcher>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <narravox/version.h>

#include <csignal>

#include <unistd.h>

namespace {

// Mode ids of the two fake voices written into voices.json below.
const QString German = "{11111111-2222-3333-4444-000000000001}";
const QString English = "{11111111-2222-3333-4444-000000000002}";

class NarravoxSayTest : public nv::say::test::SayProgramTest {
protected:
    // Puts a test character in windows/msagent/chars, writes two fake voices (German 1031 with
    // pitch and speed ranges, English 1033) and sends each act of the character to trace.txt.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SayProgramTest::SetUp());
        ASSERT_TRUE(QDir(dir.path()).mkpath("windows/msagent/chars"));
        ASSERT_TRUE(
            nv::acs::test::writeTestCharacter(dir.filePath("windows/msagent/chars/Tester.acs")));
        QFile voices(dir.filePath("voices.json"));
        ASSERT_TRUE(voices.open(QIODevice::WriteOnly));
        voices.write(QStringLiteral(R"({ "msPerWord": %1, "modes": [
            { "product": "Fake", "language": 1031, "speaker": "Hans", "modeId": "%2",
              "pitch": [50, 400], "speed": [50, 400] },
            { "product": "Fake", "language": 1033, "speaker": "Peter", "modeId": "%3" } ] })")
                         .arg(msPerWord())
                         .arg(German, English)
                         .toUtf8());
        voices.close();

        // The character folder is found under this Windows directory, so Tester.acs is the
        // installed character.
        env.insert("NARRAVOX_WINDOWS_DIR", dir.filePath("windows"));
        env.insert("NARRAVOX_SPEECH", "fake:" + dir.filePath("voices.json"));
        env.insert("NARRAVOX_TRACE", dir.filePath("trace.txt"));
        // A failure here would not stop SetUp, unlike the ASSERTs above.
        registerLibrary();
    }

    // Passed as msPerWord to the fake voice; the interrupt tests override it with 200 so speech
    // lasts long enough to be stopped.
    virtual int msPerWord() const { return 0; }

    QList<QStringList> trace() const { return nv::test::traceActs(dir.filePath("trace.txt")); }
    // Gathers column index of every trace line whose first column is kind; line.value gives an
    // empty string when the line is shorter.
    QStringList field(const QString& kind, int index) const {
        QStringList values;
        for (const QStringList& line : trace()) {
            if (line[0] == kind)
                values << line.value(index);
        }
        return values;
    }
};

// With no options, the only character and the first English voice are used, the text is spoken
// once and the character unloaded once, and the settings key must not have been created.
TEST_F(NarravoxSayTest, AFreshInstallationSpeaksWithDefaultsAndStoresNothing) {
    const Run run = say({"Hello", "world"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(field("agent.load", 2),
              QStringList{dir.filePath("windows/msagent/chars/Tester.acs")});
    EXPECT_EQ(field("agent.tts", 2), QStringList{English}) << "the first English voice";
    ASSERT_EQ(field("agent.speak", 2).size(), 1);
    EXPECT_TRUE(field("agent.speak", 2)[0].endsWith("\\Hello world"));
    EXPECT_TRUE(field("agent.unload", 1).size() == 1);

    // Points this process's registry calls at dir/config, so the open below reads the store the
    // run would have written.
    qputenv("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());
    nv::registry::HKEY key = nullptr;
    EXPECT_NE(nv::registry::RegOpenKeyEx(nv::registry::HKEY_CURRENT_USER,
                                         "Software\\Tessaline\\Narravox\\Settings",
                                         nv::registry::KEY_READ, &key),
              nv::registry::ERROR_SUCCESS);
    nv::registry::RegCloseKey(key);
}

// Speed, pitch and volume become a tag prefix on each spoken line, and brackets 0111 drop "(not)".
// Each pass sends three lines, the last holding only the prefix, and --repeat 1 makes two passes.
TEST_F(NarravoxSayTest, OptionsAndStandardInputReachTheReadOut) {
    const Run run = say({"--speed", "120", "--pitch", "80", "--volume", "1000", "--repeat", "1",
                         "--brackets", "0111", "--voice", German},
                        "(not) this\r\nline two\r\n");
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString prefix = "\\spd=120\\\\pit=80\\\\vol=1000\\";
    const QStringList once = {prefix + " this", prefix + "line two", prefix};
    EXPECT_EQ(field("agent.speak", 2), once + once);
    EXPECT_EQ(field("agent.tts", 2), QStringList{German});
}

// --follow prints the words as they are heard, one a line, the brackets left out read as
// nothing; with --wav too; without it stdout stays empty.
TEST_F(NarravoxSayTest, FollowPrintsEachWordAsItIsHeard) {
    const struct {
        QStringList arguments;
        QString out;
    } cases[] = {
        {{"--follow", "--repeat", "1", "--brackets", "0111", "Good (not) day,\nold friend"},
         "Good\nday\nold\nfriend\nGood\nday\nold\nfriend\n"},
        {{"--follow", "--wav", dir.filePath("follow.wav"), "one two"}, "one\ntwo\n"},
        {{"one two"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Run run = say(c.arguments);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, c.out);
    }
}

// The listing can be filtered by language, with "de" or "EN-us" in any letter case, and it loads
// no character, so the trace stays empty.
TEST_F(NarravoxSayTest, ListsTheInstalledVoices) {
    const Run run = say({"--list-voices"});
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out,
              "Fake - Deutsch - Hans - " + German + "\nFake - English - Peter - " + English + "\n");
    EXPECT_EQ(say({"--list-voices=de"}).out, "Fake - Deutsch - Hans - " + German + "\n");
    EXPECT_EQ(say({"--list-voices=EN-us"}).out, "Fake - English - Peter - " + English + "\n");
    EXPECT_TRUE(trace().isEmpty());
}

// Status 2 for a bad option or value, 1 for a missing or unusable file or folder. Each message is
// one line with a single prefix, no report of a reading follows, and no character is ever loaded.
TEST_F(NarravoxSayTest, FailuresEndWithAReasonAndANonZeroStatusBeforeAnyCharacterIsLoaded) {
    ASSERT_TRUE(QDir(dir.path()).mkpath("empty"));
    const QString missingFolderWav = dir.filePath("missing/out.wav");
    const struct {
        QStringList arguments;
        QByteArray input;
        int exitCode;
        QString said;
        // Checked only when given: a failed run must not leave this file behind.
        QString noFile; // a file that must not appear
    } cases[] = {
        {{"--agent-file", "Missing.acs", "x"}, {}, 1, "Missing.acs does not exist", {}},
        {{"--volume", "70000", "x"}, {}, 2, "--volume", {}},
        {{"--repeat", "many", "x"}, {}, 2, "--repeat", {}},
        {{"--brackets", "99x", "x"}, {}, 2, "--brackets needs exactly four digits", {}},
        {{"--brackets", "01101", "x"}, {}, 2, "--brackets", {}},
        {{"--brackets", "011", "x"}, {}, 2, "--brackets", {}},
        {{"--list-voices=xx"}, {}, 2, "no installed voice speaks \"xx\"", {}},
        {{"--no-such-option", "x"}, {}, 2, "Unknown option 'no-such-option'", {}},
        {{"--voice", "{00000000-0000-0000-0000-0000000000ff}", "x"},
         {},
         2,
         "no installed voice has the mode id {00000000-0000-0000-0000-0000000000ff}",
         {}},
        {{"--wav", missingFolderWav, "x"},
         {},
         1,
         "the folder " + dir.filePath("missing") + " does not exist",
         missingFolderWav},
        {{"--wav", dir.filePath("empty"), "x"}, {}, 1, "it is a folder", {}},
        {{"--agent-path", "/nonexistent", "x"}, {}, 1, "/nonexistent does not exist", {}},
        {{"--agent-path", dir.filePath("empty"), "x"}, {}, 1, "holds no character file", {}},
        {{"--wav", dir.filePath("empty.wav"), ""},
         {},
         1,
         "nothing to read",
         dir.filePath("empty.wav")},
        {{"--wav", dir.filePath("stdin.wav")},
         " \n\n",
         1,
         "nothing to read",
         dir.filePath("stdin.wav")},
    };
    for (const auto& c : cases) {
        const Run run = say(c.arguments, c.input);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.said.toStdString();
        EXPECT_TRUE(run.err.startsWith("narravox-say: ")) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.said)) << run.err.toStdString();
        EXPECT_FALSE(run.err.contains("read the text")) << run.err.toStdString();
        EXPECT_EQ(run.err.count("\n"), 1) << "one line: " << run.err.toStdString();
        EXPECT_FALSE(run.err.contains("narravox.")) << "one prefix: " << run.err.toStdString();
        if (!c.noFile.isEmpty()) {
            EXPECT_FALSE(QFile::exists(c.noFile)) << c.noFile.toStdString();
        }
    }
    EXPECT_TRUE(field("agent.load", 2).isEmpty());
}

TEST_F(NarravoxSayTest, UnreadableOrUnwritablePlacesAreRefused) {
    // Root ignores the permission bits, so the checks below cannot fail for root.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may read and write where the modes say no";
    ASSERT_TRUE(QDir(dir.path()).mkpath("locked"));
    // locked can be read and entered but not written; closed gets no permissions at all.
    QFile::setPermissions(dir.filePath("locked"), QFile::ReadOwner | QFile::ExeOwner);
    ASSERT_TRUE(QDir(dir.path()).mkpath("closed"));
    QFile::setPermissions(dir.filePath("closed"), QFileDevice::Permissions());
    const struct {
        QStringList arguments;
        QString said;
    } cases[] = {
        {{"--wav", dir.filePath("locked/out.wav"), "x"}, "permission denied"},
        {{"--agent-path", dir.filePath("closed"), "x"}, "cannot be read"},
    };
    for (const auto& c : cases) {
        const Run run = say(c.arguments);
        EXPECT_EQ(run.exitCode, 1) << c.said.toStdString();
        EXPECT_TRUE(run.err.contains(c.said)) << run.err.toStdString();
    }
    // Permissions are given back so the temporary directory can be removed.
    QFile::setPermissions(dir.filePath("closed"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(field("agent.load", 2).isEmpty());
}

TEST_F(NarravoxSayTest, AStoredFolderWithoutCharactersIsRefused) {
    ASSERT_TRUE(QDir(dir.path()).mkpath("stored"));
    qputenv("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());
    nv::registry::HKEY key = nullptr;
    ASSERT_EQ(nv::registry::RegCreateKeyEx(nv::registry::HKEY_CURRENT_USER,
                                           "Software\\Tessaline\\Narravox\\Settings",
                                           nv::registry::KEY_ALL_ACCESS, &key),
              nv::registry::ERROR_SUCCESS);
    ASSERT_EQ(
        nv::registry::RegSetValueEx(key, "AgentPath", nv::registry::REG_SZ, dir.filePath("stored")),
        nv::registry::ERROR_SUCCESS);
    nv::registry::RegCloseKey(key);
    const Run run = say({"Hello"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(
        run.err.contains("the folder " + dir.filePath("stored") + " holds no character file"))
        << run.err.toStdString();
    EXPECT_TRUE(field("agent.load", 2).isEmpty());
}

TEST_F(NarravoxSayTest, WithoutVoicesNothingIsReadAndSaidSo) {
    // "none" leaves no voice installed.
    env.insert("NARRAVOX_SPEECH", "none");
    const Run run = say({"Hello"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("no voice is installed")) << run.err.toStdString();
    EXPECT_TRUE(field("agent.load", 2).isEmpty());
}

TEST_F(NarravoxSayTest, HelpAndVersionGoToStandardOutput) {
    const Run help = say({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith("Usage: narravox-say [options]")) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains("--quiet"));
    EXPECT_EQ(help.err, "");
    const Run version = say({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "narravox-say " NARRAVOX_VERSION_TEXT "\n");
}

// The fake voice reports a lost device. The message keeps its wording, only the first line was
// sent, and the character is still unloaded once.
TEST_F(NarravoxSayTest, ALostSoundDeviceEndsTheReadOutWithItsReason) {
    QFile voices(dir.filePath("voices.json"));
    ASSERT_TRUE(voices.open(QIODevice::WriteOnly));
    voices.write(R"({ "outputFailure": "the sound device was lost while playing",
        "modes": [ { "product": "Fake", "language": 1033, "speaker": "Peter" } ] })");
    voices.close();
    const Run run = say({"one\ntwo\nthree"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(
        "reading aloud failed: The text could not be read aloud: the sound device was lost "
        "while playing."))
        << run.err.toStdString();
    EXPECT_FALSE(run.err.contains("The speech was played")) << "no report of sound never heard";
    EXPECT_EQ(field("agent.speak", 2).size(), 1) << "lines after the loss are not sent";
    EXPECT_EQ(field("agent.unload", 1).size(), 1) << "the character does not stay on screen";
}

TEST_F(NarravoxSayTest, SaysWhoReadAndWhereTheSoundWent) {
    // No sound server: Qt's audio backend finds no device (and must not say so itself).
    env.insert("PULSE_SERVER", "/nonexistent");
    const QString wav = dir.filePath("out.wav");
    const struct {
        QStringList arguments;
        const char* audio; // NARRAVOX_AUDIO, nullptr for none
        QString soundLine;
    } cases[] = {
        {{},
         nullptr,
         "No sound device found: the speech was not audible; try `narravox-say --wav "
         "hello.wav`."},
        // A read-out recorded through the environment (--wav now writes without a character).
        {{}, "wav:", "The speech was written to " + wav + "."},
        {{}, "null", "The speech was discarded (NARRAVOX_AUDIO=null)."},
    };
    // The first stderr line names the character file and voice; the second says where the sound
    // went.
    const QString who = "Tester (" + dir.filePath("windows/msagent/chars/Tester.acs") +
                        ") read the text with the voice Fake - English - Peter - " + English + ".";
    for (const auto& c : cases) {
        // "wav:" is only a marker; the variable is set to wav: followed by the file path.
        if (c.audio)
            env.insert("NARRAVOX_AUDIO",
                       c.audio == QStringLiteral("wav:") ? "wav:" + wav : c.audio);
        else
            env.remove("NARRAVOX_AUDIO");
        const Run run = say(c.arguments + QStringList{"Hello"});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, "narravox-say: " + who + "\nnarravox-say: " + c.soundLine + "\n");
    }
    // --quiet drops both report lines.
    const Run quiet = say({"--quiet", "Hello"});
    EXPECT_EQ(quiet.exitCode, 0);
    EXPECT_EQ(quiet.err, "");
}

// Recording to a WAV off screen skips Showing and Hiding, so 60-second frames do not slow the run,
// and the character is still unloaded once.
TEST_F(NarravoxSayTest, OffScreenRecordingSkipsTheWayInAndOut) {
    // Frames of 60 s: Showing and Hiding played in real time would take four minutes.
    ASSERT_TRUE(
        nv::acs::test::writeTestCharacter(dir.filePath("windows/msagent/chars/Slow.acs"), 60000));
    env.insert("NARRAVOX_AUDIO", "wav:" + dir.filePath("slow.wav"));
    const Run run = say({"--agent-file", "Slow.acs", "Hi"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(field("agent.unload", 1).size(), 1);
}

class NarravoxSayInterruptTest : public NarravoxSayTest {
protected:
    int msPerWord() const override { return 200; }
};

TEST_F(NarravoxSayInterruptTest, CtrlCStopsSpeakingCleanly) {
    // The trace file is created empty first so the watcher has a file to watch from the start.
    QFile(dir.filePath("trace.txt")).open(QIODevice::WriteOnly);
    QFileSystemWatcher watcher({dir.filePath("trace.txt")});
    QProcess process;
    process.setProcessEnvironment(env);
    QEventLoop loop;
    // SIGINT is sent once the first spoken line is in the trace; removing the watched file
    // afterwards keeps it to one signal.
    QObject::connect(&watcher, &QFileSystemWatcher::fileChanged, &loop, [&] {
        if (!field("agent.speak", 2).isEmpty() && process.state() == QProcess::Running) {
            ::kill(pid_t(process.processId()), SIGINT);
            watcher.removePaths(watcher.files());
        }
    });
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    process.start(build + "/bin/narravox-say",
                  {"one two three four five six seven eight\nnine ten\neleven"});
    loop.exec();
    // 130 is 128 plus SIGINT's number 2.
    EXPECT_EQ(process.exitCode(), 130);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    EXPECT_FALSE(err.contains("read the text")) << "no report of a reading that was stopped";
    EXPECT_TRUE(err.contains("narravox-say: stopped before the end of the text"))
        << err.toStdString();
    // Only the first line was sent; the stop was passed on once and the character was unloaded
    // once.
    EXPECT_EQ(field("agent.speak", 2).size(), 1);
    EXPECT_EQ(field("agent.stopall", 1).size(), 1);
    EXPECT_EQ(field("agent.unload", 1).size(), 1) << "the character still leaves";
}

} // namespace
