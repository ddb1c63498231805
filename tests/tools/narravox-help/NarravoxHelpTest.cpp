// narravox-help off screen on files it cannot show: it ends at once with the reason (status
// 1) instead of waiting for someone to answer a message box nobody can see.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Result of one run: status, with -1 as above, and standard error only.
struct Outcome {
    int status = -1; // -1: crashed or did not end
    QString err;
};

Outcome showHelp(const QString& file) {
    // The offscreen platform lets the program start without a display, and the unattended and
    // auto-answer variables are removed so inherited settings cannot change how it ends.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.remove(QStringLiteral("NARRAVOX_UNATTENDED"));
    env.remove(QStringLiteral("NARRAVOX_AUTO_ANSWER"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(qEnvironmentVariable("NARRAVOX_BUILD_DIR") + QStringLiteral("/bin/narravox-help"),
                  {file});
    // Ends by itself in well under a second; the limit only turns a hang into a failure.
    const bool ended = process.waitForFinished(60000);
    if (!ended)
        process.kill();
    return {ended && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardError())};
}

class NarravoxHelp : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // Writes bytes into the temporary folder and returns the full path; if opening fails, a test
    // failure is recorded but the path is still returned.
    QString write(const QString& name, const QByteArray& bytes) const {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    QTemporaryDir dir;
};

TEST_F(NarravoxHelp, FilesThatCannotBeShownEndAtOnceWithTheirReason) {
    // The first half of the built English help file begins like a real help file but ends early.
    QFile built(qEnvironmentVariable("NARRAVOX_BUILD_DIR") +
                QStringLiteral("/share/narravox/help/Narravox_en.chm"));
    ASSERT_TRUE(built.open(QIODevice::ReadOnly));
    const QString truncated = write(QStringLiteral("truncated.chm"), built.read(built.size() / 2));
    // 300 'x' bytes: a readable file that is not in help format.
    const QString text = write(QStringLiteral("text.chm"), QByteArray(300, 'x'));
    // A folder with a help file name, for the cannot-be-read case.
    const QString folder = dir.filePath(QStringLiteral("folder.chm"));
    ASSERT_TRUE(QDir().mkdir(folder));
    struct Case {
        QString file;
        QString reason;
    };
    const Case cases[] = {
        {truncated, QStringLiteral("The help file %1 is damaged or incomplete and cannot be "
                                   "shown.")},
        {text, QStringLiteral("%1 is not a help file that can be shown.")},
        {folder, QStringLiteral("The help file %1 cannot be read (no permission, or it is a "
                                "folder).")},
        {dir.filePath(QStringLiteral("missing.chm")),
         QStringLiteral("The help file %1 could not be found.")},
    };
    // Each reason gets the file path through arg, and standard error must be exactly that line.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const Outcome result = showHelp(c.file);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err.toStdString(),
                  "narravox-help: " + c.reason.arg(c.file).toStdString() + "\n")
            << "the reason once, nothing of Qt's";
    }
}

TEST_F(NarravoxHelp, AFileWithoutReadPermissionCannotBeReadRatherThanIsMissing) {
    const QString locked = write(QStringLiteral("locked.chm"), QByteArray(300, 'x'));
    QFile file(locked);
    // All permission bits are cleared; if the file still opens, this user ignores permissions and
    // the test is skipped.
    ASSERT_TRUE(file.setPermissions(QFileDevice::Permissions()));
    if (file.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "this user reads files without read permission (root)";
    const Outcome result = showHelp(locked);
    EXPECT_EQ(result.status, 1);
    // Only the wording is checked: a locked file must not be reported as missing.
    EXPECT_TRUE(result.err.contains(QLatin1String("cannot be read"))) << result.err.toStdString();
}

} // namespace
