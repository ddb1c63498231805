// narravox-help [FILE] [contents|index|search]: shows a help file in the viewer until its
// window is closed. Without FILE, the English help of our data folder.

#include "cli/CommandLine.h"
#include "cli/NoDisplay.h"
#include "diagnostics/Log.h"
#include "shell/Folders.h"
#include "ui/HelpViewer.h"

#include <QApplication>

#include <cstdio>

namespace {

// Off screen nobody can answer the viewer's message about a file it cannot show: the
// library is told not to wait for an answer, and the reason is printed here instead.
void unattendedOffScreen() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if ((platform == "offscreen" || platform == "minimal") &&
        !qEnvironmentVariableIsSet("NARRAVOX_UNATTENDED"))
        qputenv("NARRAVOX_UNATTENDED", "1");
}

} // namespace

int main(int argc, char** argv) {
    nv::cli::Parser cli(QStringLiteral("narravox-help"),
                        QStringLiteral("Shows a help file (.chm) in the help viewer until its "
                                       "window is closed."));
    cli.acceptWindowOptions();
    QCommandLineParser& parser = cli.options();
    parser.addPositionalArgument(
        QStringLiteral("FILE"),
        QStringLiteral("The help file; without it, the English help of our data folder."),
        QStringLiteral("[FILE]"));
    parser.addPositionalArgument(QStringLiteral("PAGE"),
                                 QStringLiteral("contents (the default), index or search."),
                                 QStringLiteral("[contents|index|search]"));
    if (const std::optional<int> status = cli.parse(argc, argv))
        return *status;
    const QStringList args = parser.positionalArguments();
    if (args.size() > 2)
        return cli.usageError(QStringLiteral("too many arguments"));
    const QStringList commands = {QStringLiteral("contents"), QStringLiteral("index"),
                                  QStringLiteral("search")};
    const int command =
        args.size() > 1 ? int(commands.indexOf(args[1].toLower())) + 1 : nv::ui::HelpContents;
    if (command == 0)
        return cli.usageError(QStringLiteral("%1: use contents, index or search").arg(args[1]));

    nv::cli::refuseWithoutDisplay("narravox-help");
    // The reason a file cannot be shown is printed below; Qt's own warnings tell a user
    // nothing.
    nv::diagnostics::hideQtWarnings();
    unattendedOffScreen();
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(cli.program());
    const QString file = args.isEmpty()
                             ? nv::shell::DataFolder() + QStringLiteral("/help/Narravox_en.chm")
                             : args.first();
    QString error;
    if (!nv::ui::showHelp(nullptr, file, command, &error)) {
        std::fprintf(stderr, "narravox-help: %s\n", qPrintable(error));
        return 1;
    }
    return app.exec();
}
