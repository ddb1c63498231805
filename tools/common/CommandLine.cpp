/*
 * Gives every program the same command-line answers: help and version text go to standard output
 * with status 0, and wrong usage goes to standard error as "<program>: <message>" plus a hint to
 * try --help, with status 2. The free functions serve programs that read their own arguments,
 * while Parser wraps a QCommandLineParser that registers help and version in its constructor and
 * checks them in parse() once parsing succeeds. All output passes through write(), which encodes
 * in the local 8-bit encoding and flushes at once. helpText() works whether or not an application
 * object exists yet.
 */
#include "cli/CommandLine.h"

#include <narravox/version.h>

#include <QCoreApplication>

#include <cstdio>

namespace nv::cli {

namespace {

// One name for both registering the option in the constructor and testing it in parse(), so the
// two cannot drift apart.
const QString kVersion = QStringLiteral("version");

// Flushing after each write keeps the text in the order it was written when standard output and
// standard error go to the same place.
void write(FILE* stream, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

bool isHelp(const QString& argument) {
    return argument == QLatin1String("--help") || argument == QLatin1String("-h");
}

} // namespace

QString versionLine(const QString& program) {
    return program + QLatin1Char(' ') + QStringLiteral(NARRAVOX_VERSION_TEXT);
}

int printHelp(const QString& text) {
    // A newline is added only when the text lacks one, so a version line ends with one and help
    // text that already ends with one gets no blank line.
    write(stdout, text.endsWith(QLatin1Char('\n')) ? text : text + QLatin1Char('\n'));
    return 0;
}

int printVersion(const QString& program) {
    return printHelp(versionLine(program));
}

int usageError(const QString& program, const QString& message) {
    // The two-argument arg() fills every %1 with the program, so "narravox-acs-view" and "which
    // character file?" give "narravox-acs-view: which character file?" followed by "Try
    // 'narravox-acs-view --help' for more information.".
    write(stderr,
          QStringLiteral("%1: %2\nTry '%1 --help' for more information.\n").arg(program, message));
    return kUsageStatus;
}

std::optional<int> answerStandardOption(const QString& program, const QStringList& arguments,
                                        const QString& help) {
    // Only the first argument is looked at: a later --help is left to the program.
    if (arguments.isEmpty())
        return std::nullopt;
    if (isHelp(arguments.first()))
        return printHelp(help);
    if (arguments.first() == QLatin1String("--version"))
        return printVersion(program);
    return std::nullopt;
}

Parser::Parser(const QString& program, const QString& description) : program_(program) {
    parser_.setApplicationDescription(description);
    parser_.addHelpOption();
    parser_.addOption({kVersion, QStringLiteral("Displays version information.")});
}

void Parser::acceptWindowOptions() {
    // With this mode "-platform offscreen" is read as the long option platform with its value, not
    // as the letters p, l, a and so on.
    parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // What QGuiApplication and QApplication take from the command line themselves.
    static const char* const withValue[] = {"platform",        "platformpluginpath",
                                            "platformtheme",   "plugin",
                                            "qwindowgeometry", "geometry",
                                            "qwindowtitle",    "title",
                                            "qwindowicon",     "icon",
                                            "display",         "name",
                                            "session",         "style",
                                            "stylesheet",      "qmljsdebugger"};
    static const char* const flags[] = {"reverse", "widgetcount", "nograb",
                                        "dograb",  "sync",        "testability"};
    for (const char* name : withValue) {
        // Registered with a value so the parser takes the word after it as that value rather than
        // as a positional argument; hidden so the usage does not list them.
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser_.addOption(option);
    }
    for (const char* name : flags) {
        QCommandLineOption option(QString::fromLatin1(name), QString());
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser_.addOption(option);
    }
}

std::optional<int> Parser::parse(const QStringList& arguments) {
    // parse() is used rather than process(), so Qt prints nothing and ends nothing itself and no
    // application object is needed; the parser's error text becomes a usage error with status 2.
    if (!parser_.parse(arguments))
        return usageError(parser_.errorText());
    // Help is tested before version, so a command line with both prints the help; --help-all is
    // answered like --help.
    if (parser_.isSet(QStringLiteral("help")) ||
        parser_.optionNames().contains(QStringLiteral("help-all")))
        return printHelp(helpText());
    if (parser_.isSet(kVersion))
        return printVersion(program_);
    return std::nullopt;
}

std::optional<int> Parser::parse(int argc, char** argv) {
    QStringList arguments;
    // argv[0] is kept because QCommandLineParser takes the first entry as the program path.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return parse(arguments);
}

QString Parser::helpText() const {
    // Qt names the program by the path it was started with (or a placeholder before the
    // application object exists); the usage names it as a user types it.
    QString text = parser_.helpText();
    const QString usage = QStringLiteral("Usage: ");
    const QString path = QCoreApplication::instance() ? QCoreApplication::arguments().value(0)
                                                      : QStringLiteral("<executable_name>");
    // The name is replaced only when the first line begins exactly with the path, so "Usage:
    // /usr/bin/narravox-acs-view [options]" becomes "Usage: narravox-acs-view [options]"; any
    // other text is returned unchanged.
    if (text.startsWith(usage + path))
        text.replace(usage.size(), path.size(), program_);
    return text;
}

} // namespace nv::cli
