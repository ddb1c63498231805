// Every program from the outside, as a user at a terminal without a display meets it:
// --help and --version answer on standard output with status 0 and name the program by
// its name; an unknown option is wrong usage (status 2); a window program that cannot open
// a window says so in its own words (status 1) instead of aborting.

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <narravox/version.h>

namespace {

// One program under test: its file name under bin/ in the build folder and its manual page
// relative to NARRAVOX_SOURCE_DIR.
struct Program {
    const char* name;
    const char* manPage; // in the source tree; nullptr for a program not installed
};

// Each entry becomes one instance of every EachProgram test.
const Program kPrograms[] = {
    {"narravox-reg", "tools/narravox-reg/narravox-reg.1"},
    {"narravox-regsvr", "tools/narravox-regsvr/narravox-regsvr.1"},
    {"narravox-voices", "tools/narravox-voices/narravox-voices.1"},
    {"narravox-acs-view", "tools/narravox-acs-view/narravox-acs-view.1"},
    {"narravox-help", "tools/narravox-help/narravox-help.1"},
    {"narravox-console", "console/narravox-console.1"},
    {"narravox-make-character", nullptr},
};

struct Outcome {
    int status = -1; // -1: crashed or did not end
    QString out, err;
};

// With NARRAVOX_BUILD_DIR unset this gives /bin/<name>.
QString binary(const char* name) {
    return qEnvironmentVariable("NARRAVOX_BUILD_DIR") + QStringLiteral("/bin/") +
           QString::fromLatin1(name);
}

// Without a display unless `display` names one; Qt's platform left to Qt.
Outcome run(const char* name, const QStringList& arguments, const QString& display = {}) {
    // Display and Qt variables are removed so each program finds no display and chooses its own
    // platform; dropping QT_LOGGING_RULES keeps caller logging settings from reaching standard
    // error, which several tests compare exactly.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* variable :
         {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_LOGGING_RULES"})
        env.remove(QString::fromLatin1(variable));
    if (!display.isEmpty())
        env.insert(QStringLiteral("DISPLAY"), display);
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(binary(name), arguments);
    // With standard input closed, a program that reads it gets end of input instead of waiting.
    process.closeWriteChannel();
    // After 60 seconds the process is killed and the status becomes -1, so a hang fails the
    // expectations instead of stalling the run.
    const bool ended = process.waitForFinished(60000);
    if (!ended)
        process.kill();
    return {ended && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

class EachProgram : public testing::TestWithParam<Program> {};

TEST_P(EachProgram, HelpGoesToStandardOutputNamingTheProgramByItsName) {
    const QString name = QString::fromLatin1(GetParam().name);
    // Both spellings must give the same answer: the name followed by a space must appear, and the
    // full binary path must not.
    for (const char* option : {"--help", "-h"}) {
        SCOPED_TRACE(option);
        const Outcome help = run(GetParam().name, {QString::fromLatin1(option)});
        EXPECT_EQ(help.status, 0) << help.err.toStdString();
        EXPECT_TRUE(help.out.contains(name + QLatin1Char(' '))) << help.out.toStdString();
        EXPECT_TRUE(help.out.contains(QLatin1String("--version"))) << help.out.toStdString();
        EXPECT_FALSE(help.out.contains(binary(GetParam().name))) << "named by its path";
        EXPECT_EQ(help.err.toStdString(), "") << "nothing but the help";
    }
}

TEST_P(EachProgram, VersionIsTheProgramAndTheProjectVersion) {
    const Outcome version = run(GetParam().name, {QStringLiteral("--version")});
    EXPECT_EQ(version.status, 0) << version.err.toStdString();
    // Exactly one line: name, space, version text, newline; the macro must be a string literal to
    // be joined at compile time.
    EXPECT_EQ(version.out.toStdString(),
              std::string(GetParam().name) + " " NARRAVOX_VERSION_TEXT "\n");
    EXPECT_EQ(version.err.toStdString(), "");
}

TEST_P(EachProgram, AnUnknownOptionIsWrongUsage) {
    const Outcome wrong = run(GetParam().name, {QStringLiteral("--no-such-option")});
    // Status 2 means wrong usage; the message must start with "name:" and mention the option.
    EXPECT_EQ(wrong.status, 2);
    EXPECT_TRUE(wrong.err.startsWith(QString::fromLatin1(GetParam().name) + QLatin1Char(':')))
        << wrong.err.toStdString();
    EXPECT_TRUE(wrong.err.contains(QLatin1String("no-such-option"))) << wrong.err.toStdString();
    EXPECT_EQ(wrong.out.toStdString(), "");
}

TEST_P(EachProgram, ManPageListsHelpAndVersion) {
    // narravox-make-character has no page, so this test skips it.
    if (!GetParam().manPage)
        GTEST_SKIP() << "not installed, so no manual page";
    QFile page(qEnvironmentVariable("NARRAVOX_SOURCE_DIR") + QLatin1Char('/') +
               QString::fromLatin1(GetParam().manPage));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << GetParam().manPage;
    const QByteArray text = page.readAll();
    // Manual page source escapes hyphens, so the text holds \-\-help, not --help.
    EXPECT_TRUE(text.contains("\\-\\-help")) << GetParam().manPage;
    EXPECT_TRUE(text.contains("\\-\\-version")) << GetParam().manPage;
}

INSTANTIATE_TEST_SUITE_P(Programs, EachProgram, testing::ValuesIn(kPrograms),
                         [](const testing::TestParamInfo<Program>& info) {
                             // mid(9) drops the nine-character "narravox-" prefix and the dashes
                             // are removed; e.g. narravox-acs-view becomes acsview.
                             QString name = QString::fromLatin1(info.param.name).mid(9);
                             return name.remove(QLatin1Char('-')).toStdString();
                         });

// A display number nothing listens on.
QString unreachableDisplay() {
    // Counts up from 4711 to the first number without a socket file under /tmp/.X11-unix; the loop
    // ends only when it finds one.
    for (int number = 4711;; ++number) {
        if (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
            return QStringLiteral(":%1").arg(number);
    }
}

TEST(WindowPrograms, WithoutADisplaySayWhyAndFail) {
    // narravox-acs-view gets the built Olo character to open; the other two start without
    // arguments.
    const QString character = qEnvironmentVariable("NARRAVOX_BUILD_DIR") +
                              QStringLiteral("/share/narravox/msagent/chars/Olo.acs");
    struct Case {
        const char* name;
        QStringList arguments;
    };
    const Case programs[] = {
        {"narravox-console", {}},
        {"narravox-help", {}},
        {"narravox-acs-view", {character}},
    };
    const QString unreachable = unreachableDisplay();
    for (const Case& program : programs) {
        // Each program runs twice, with DISPLAY unset and with the unreachable display, and the
        // expected message names the case: "is not set" or "<display> cannot be reached".
        for (const QString& display : {QString(), unreachable}) {
            SCOPED_TRACE(std::string(program.name) + " DISPLAY=" + display.toStdString());
            const Outcome result = run(program.name, program.arguments, display);
            EXPECT_EQ(result.status, 1) << result.err.toStdString();
            const QString expected =
                QStringLiteral("%1: cannot open a window: no display (DISPLAY %2)\n")
                    .arg(QString::fromLatin1(program.name),
                         display.isEmpty() ? QStringLiteral("is not set")
                                           : display + QStringLiteral(" cannot be reached"));
            // Standard error must be exactly that one line, so any extra warning fails the test.
            EXPECT_EQ(result.err.toStdString(), expected.toStdString());
        }
    }
}

} // namespace
