#pragma once
// The command line as every program of ours answers it, like any Linux command: --help
// prints the usage on standard output (status 0), --version prints "<program> <version>"
// (status 0), and an unknown option or a wrong argument is wrong usage: a message on
// standard error and status 2. The program is named by its name, never by its path.

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <optional>

namespace nv::cli {

inline constexpr int kUsageStatus = 2;

// "narravox-reg 2.0.3".
QString versionLine(const QString& program);

// Writes the text to standard output; returns 0.
int printHelp(const QString& text);
int printVersion(const QString& program);

// "<program>: <message>" and where to find the usage, on standard error; returns 2.
int usageError(const QString& program, const QString& message);

// For programs that read their arguments themselves: --help, -h or --version as the
// first argument is answered here (the status to end with); anything else is the
// program's own.
std::optional<int> answerStandardOption(const QString& program, const QStringList& arguments,
                                        const QString& help);

// A QCommandLineParser that knows --help and --version and answers them, and wrong usage,
// as above.
class Parser {
public:
    Parser(const QString& program, const QString& description);

    QCommandLineParser& options() { return parser_; }
    QString program() const { return program_; }

    // Lets Qt's own window options (-platform NAME, -display NAME, -style NAME, ...) pass
    // to the application object made after parsing; the program's options then take one
    // dash or two alike.
    void acceptWindowOptions();

    // Parses the arguments (the first one is the program path, as in argv). Nothing when
    // the program goes on; else the status to end with, the answer already printed.
    // Needs no application object, so a window program can answer before it needs a
    // display.
    std::optional<int> parse(const QStringList& arguments);
    std::optional<int> parse(int argc, char** argv);

    // The usage with the program's name in its first line.
    QString helpText() const;
    int usageError(const QString& message) const { return cli::usageError(program_, message); }

private:
    QString program_;
    QCommandLineParser parser_;
};

} // namespace nv::cli
