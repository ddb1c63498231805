// narravox-say --out from the outside, with the real espeak-ng voices: every format read back
// by readers that are not ours, the text from a file, and the ways an export ends early.
#include "AudioReaders.h"
#include "SayProgramTest.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileSystemWatcher>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>

namespace {

// Two lines, one with a parenthesised remark, read by every case so that all outputs can be
// compared with the length of the plain WAV.
const QString Text = "The quick brown fox jumps over the lazy dog.\nA second line follows "
                     "(with a remark) and ends here.";

class NarravoxSayExportTest : public nv::say::test::SayProgramTest {
protected:
    // Selects the espeak-ng voices and registers the library; the tests are skipped, not failed,
    // when the external decoders are missing.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SayProgramTest::SetUp());
        ASSERT_TRUE(QDir(dir.path()).mkpath("out"));
        env.insert("NARRAVOX_SPEECH", "espeak");
        ASSERT_NO_FATAL_FAILURE(registerLibrary());
        if (!nv::test::haveAudioReaders())
            GTEST_SKIP() << "sox, libsox-fmt-mp3 and opus-tools are needed to read files back";
    }

    // A real voice and an encoder take longer than the fake voice of the other tests.
    Run say(const QStringList& arguments, const QByteArray& input = {}) {
        // Allows up to 120 seconds per run.
        return SayProgramTest::say(arguments, input, 120000);
    }
    QString out(const QString& name) const { return dir.filePath("out/" + name); }
    // Hidden files are included, so a partial file with a dotted name would also be counted.
    QStringList outFiles() const {
        return QDir(dir.filePath("out"))
            .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

TEST_F(NarravoxSayExportTest, EveryFormatHasTheLengthOfTheSpeech) {
    const Run wav = say({"--out", out("plain.wav"), Text});
    ASSERT_EQ(wav.exitCode, 0) << wav.err.toStdString();
    // Without a terminal the only message is the final line, with no carriage-return progress
    // updates.
    EXPECT_EQ(wav.err, "narravox-say: The speech was written to " + out("plain.wav") + ".\n");
    EXPECT_FALSE(wav.err.contains('\r')) << "no progress line where nobody watches";
    const double seconds = nv::test::decodedSeconds(out("plain.wav"));
    // The plain WAV is the reference length; more than 3 seconds makes the 5 % tolerance below
    // worth checking.
    ASSERT_GT(seconds, 3.0);
    const struct {
        QStringList arguments;
        QString file;
    } cases[] = {
        {{"--out", out("book.flac")}, "book.flac"},
        {{"--out", out("book.ogg")}, "book.ogg"},
        {{"--out", out("book.opus")}, "book.opus"},
        {{"--out", out("book.mp3")}, "book.mp3"},
        {{"--wav", out("older.wav")}, "older.wav"},
        {{"--out", out("named.audio"), "--format", "mp3"}, "named.audio"}, // read as .mp3
        {{"--out", out("rtf.wav"), "--file", dir.filePath("book.rtf")}, "rtf.wav"},
        {{"--out", out("txt.wav"), "--file", dir.filePath("book.txt")}, "txt.wav"},
        {{"--out", out("stdin.wav"), "--quiet"}, "stdin.wav"},
        // Qt's own options are taken before ours, as by every Qt program.
        {{"-platform", "offscreen", "--out", out("qt-option.wav")}, "qt-option.wav"},
    };
    QFile rtf(dir.filePath("book.rtf"));
    ASSERT_TRUE(rtf.open(QIODevice::WriteOnly));
    rtf.write("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 The quick brown fox jumps over the "
              "lazy dog.\\par A second line follows (with a remark) and ends here.}");
    rtf.close();
    QFile txt(dir.filePath("book.txt"));
    ASSERT_TRUE(txt.open(QIODevice::WriteOnly));
    txt.write(Text.toUtf8());
    txt.close();
    for (const auto& c : cases) {
        // Text comes from the command line unless the case gives --file or reads standard input
        // (--quiet), in which case no text argument is added.
        const Run run = say(c.arguments + (c.arguments.contains("--file")    ? QStringList()
                                           : c.arguments.contains("--quiet") ? QStringList()
                                                                             : QStringList{Text}),
                            c.arguments.contains("--quiet") ? Text.toUtf8() : QByteArray());
        ASSERT_EQ(run.exitCode, 0) << c.file.toStdString() << run.err.toStdString();
        QString file = out(c.file);
        // The file is copied to a .mp3 name before decoding; the copy is outside out/, so outFiles
        // does not count it.
        if (c.file == "named.audio") { // sox knows a file's kind by its extension
            ASSERT_TRUE(QFile::copy(file, dir.filePath("named.mp3")));
            file = dir.filePath("named.mp3");
        }
        // Each format, option and text source must decode to within 5 % of the reference length.
        EXPECT_NEAR(nv::test::decodedSeconds(file), seconds, seconds * 0.05)
            << c.file.toStdString();
    }
    EXPECT_EQ(nv::test::soxiField(dir.filePath("named.mp3"), "-t"), "mp3");
    // plain.wav plus the ten files of the cases; any extra or leftover file would change the
    // count.
    EXPECT_EQ(outFiles().size(), 11) << outFiles().join(' ').toStdString();
}

// Each wrong request must give a one-line message with the program prefix, status 2 for bad
// options and 1 for unreadable input or an unusable target, and no file in out/.
TEST_F(NarravoxSayExportTest, WrongRequestsAreRefusedAndLeaveNoFile) {
    const struct {
        QStringList arguments;
        int exitCode;
        QString said;
    } cases[] = {
        {{"--out", out("a.wav"), "--format", "aiff", "x"}, 2, "--format needs one of wav, flac"},
        {{"--out", out("a.book"), "x"}, 2, "the format cannot be told from the name"},
        {{"--format", "mp3", "x"}, 2, "--format goes with --out"},
        {{"--out", out("a.wav"), "--file", dir.filePath("missing.txt")}, 1, "cannot read"},
        {{"--out", out("a.wav"), "--file", dir.path()}, 1, "it is a folder"},
        {{"--out", dir.filePath("missing/a.wav"), "x"}, 1, "does not exist"},
    };
    for (const auto& c : cases) {
        const Run run = say(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.said.toStdString();
        EXPECT_TRUE(run.err.startsWith("narravox-say: ")) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.said)) << run.err.toStdString();
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    }
    EXPECT_EQ(outFiles(), QStringList());
}

// A long text, so the export is under way when it is ended.
QByteArray longText() {
    // 400 lines of about 70 characters each.
    QByteArray text;
    for (int i = 0; i < 400; ++i)
        text += "This sentence is one of very many in a long text that takes a while.\n";
    return text;
}

TEST_F(NarravoxSayExportTest, ADeadWorkerEndsTheExportWithTheReason) {
    // A single export worker, told to die at its first job, makes the failure happen early and in
    // a known place.
    env.insert("NARRAVOX_EXPORT_WORKERS", "1");
    env.insert("NARRAVOX_SYNTH_WORKER_DIE_AT_JOB", "1");
    const Run run = say({"--out", out("book.ogg")}, longText());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("The speech could not be written: the synthesis worker"))
        << run.err.toStdString();
    // The reason includes how the worker ended, here killed by signal 9, and no partial file is
    // left.
    EXPECT_TRUE(run.err.contains("killed by signal 9")) << run.err.toStdString();
    EXPECT_EQ(outFiles(), QStringList());
}

// Ctrl+C, a kill and a closed terminal all stop the export the same way.
TEST_F(NarravoxSayExportTest, CtrlCTermAndHangUpRemoveThePartialFile) {
    const struct {
        int signal;
        int exitCode;
    } cases[] = {{SIGINT, 130}, {SIGTERM, 143}, {SIGHUP, 129}};
    for (const auto& c : cases) {
        // out/ is watched so the signal is sent as soon as the partial file appears.
        QFileSystemWatcher watcher({dir.filePath("out")});
        QProcess process;
        process.setProcessEnvironment(env);
        QEventLoop loop;
        // Stopped as soon as the partial file is there: the export is under way.
        QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, &loop, [&] {
            if (!outFiles().isEmpty() && process.state() == QProcess::Running) {
                ::kill(pid_t(process.processId()), c.signal);
                // Watching stops after the first signal, so each run receives exactly one.
                watcher.removePaths(watcher.directories());
            }
        });
        // The event loop runs until the process ends, then the exit and the folder are checked.
        QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        process.start(build + "/bin/narravox-say", {"--out", out("book.mp3")});
        process.write(longText());
        process.closeWriteChannel();
        loop.exec();
        // The program handles the signal itself and exits normally with its own status instead of
        // dying from the signal.
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << strsignal(c.signal);
        EXPECT_EQ(process.exitCode(), c.exitCode) << strsignal(c.signal);
        const QString err = QString::fromUtf8(process.readAllStandardError());
        EXPECT_TRUE(err.contains("narravox-say: stopped before the end of the text; no file was "
                                 "written"))
            << err.toStdString();
        EXPECT_EQ(outFiles(), QStringList()) << strsignal(c.signal);
    }
}

} // namespace
