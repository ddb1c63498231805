#include "diagnostics/Trace.h"
#include "TraceFile.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

class TraceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("trace.txt"));
        qputenv("NARRAVOX_TRACE", path.toUtf8());
    }
    void TearDown() override { qunsetenv("NARRAVOX_TRACE"); }

    QByteArray contents() const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    QString path;
};

// The tests' trace reader (tests/support) undoes exactly what the writer does.
TEST_F(TraceTest, FieldsAreEscapedSoEveryActStaysOneLine) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"plain", "plain"},
        {"a\tb", "a\\tb"},
        {"line1\r\nline2", "line1\\r\\nline2"},
        {"C:\\Windows\\msagent", "C:\\\\Windows\\\\msagent"},
        {"\\t literal", "\\\\t literal"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nv::diagnostics::traceEscape(QString::fromUtf8(c.in)), QString::fromUtf8(c.out))
            << c.in;
        EXPECT_EQ(nv::test::unescapeTraceField(QString::fromUtf8(c.out)), QString::fromUtf8(c.in))
            << c.out;
    }
}

TEST_F(TraceTest, AppendsOneTabSeparatedLinePerAct) {
    QFile existing(path);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("earlier\n");
    existing.close();

    nv::diagnostics::trace(
        QStringLiteral("agent.speak"),
        {QStringLiteral("NV_Agent"), QStringLiteral("\\Spd=150\\Hallo\tWelt\nä")});
    nv::diagnostics::trace(QStringLiteral("agent.hide"), {QStringLiteral("NV_Agent")});
    nv::diagnostics::trace(QStringLiteral("dialog"), {QString()});

    EXPECT_EQ(contents(),
              QByteArray("earlier\n"
                         "agent.speak\tNV_Agent\t\\\\Spd=150\\\\Hallo\\tWelt\\n\xc3\xa4\n"
                         "agent.hide\tNV_Agent\n"
                         "dialog\t\n"));
}

TEST_F(TraceTest, OffOrUnwritableTraceNeverDisturbsTheCaller) {
    qunsetenv("NARRAVOX_TRACE");
    EXPECT_FALSE(nv::diagnostics::traceEnabled());
    nv::diagnostics::trace(QStringLiteral("agent.show"), {QStringLiteral("NV_Agent")});
    EXPECT_FALSE(QFile::exists(path));

    qputenv("NARRAVOX_TRACE", dir.filePath(QStringLiteral("missing/dir/trace.txt")).toUtf8());
    EXPECT_TRUE(nv::diagnostics::traceEnabled());
    nv::diagnostics::trace(QStringLiteral("agent.show"), {QStringLiteral("NV_Agent")});
}

// The trace holds the texts read aloud: it is created for its user alone, and a link left at
// its name (by another user, in a shared folder) is not followed to the file it names.
TEST_F(TraceTest, IsCreatedPrivateAndNeverWrittenThroughALink) {
    nv::diagnostics::trace(QStringLiteral("agent.show"), {QStringLiteral("NV_Agent")});
    struct stat created {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &created), 0);
    EXPECT_EQ(created.st_mode & 0777, 0600u);

    const QString target = dir.filePath(QStringLiteral("victim.txt"));
    QFile victim(target);
    ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
    victim.write("untouched\n");
    victim.close();
    QFile::remove(path);
    ASSERT_TRUE(QFile::link(target, path));
    nv::diagnostics::trace(QStringLiteral("agent.hide"), {QStringLiteral("NV_Agent")});
    ASSERT_TRUE(victim.open(QIODevice::ReadOnly));
    EXPECT_EQ(victim.readAll(), "untouched\n");
}

// A set-user-id program runs with rights its caller lacks, in an environment its caller
// chose: there the variable is not read, so it cannot make the program write a file where
// the caller could not. The same program without the bit writes the trace as asked.
TEST_F(TraceTest, ASetUserIdHostIgnoresTheVariable) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "making a program set-user-id for another user needs root";
    constexpr uid_t kNobody = 65534;
    // Folders the other user may enter and write, so only the variable stops the trace.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    const QString shared = dir.filePath(QStringLiteral("shared"));
    ASSERT_EQ(::mkdir(QFile::encodeName(shared).constData(), 0777), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 0777), 0);
    const QString probe = dir.filePath(QStringLiteral("trace_probe"));
    ASSERT_TRUE(
        QFile::copy(qEnvironmentVariable("NARRAVOX_BUILD_DIR") + "/bin/trace_probe", probe));
    ASSERT_EQ(::chown(QFile::encodeName(probe).constData(), kNobody, kNobody), 0);
    struct Case {
        const char* what;
        mode_t mode;
        bool traced;
    };
    const Case cases[] = {{"an ordinary program", 0755, true}, {"set-user-id", 04755, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(::chmod(QFile::encodeName(probe).constData(), c.mode), 0);
        const QString traceFile = shared + QStringLiteral("/trace-%1.txt").arg(c.mode, 0, 8);
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("NARRAVOX_TRACE"), traceFile);
        process.setProcessEnvironment(env);
        process.start(probe, {});
        ASSERT_TRUE(process.waitForFinished(-1));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        EXPECT_EQ(QFileInfo::exists(traceFile), c.traced);
    }
}

} // namespace
