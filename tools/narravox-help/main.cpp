// narravox-help [FILE] [contents|index|search]: shows a help file in the viewer until its
// window is closed. Without FILE, the English help of our data folder.

#include "shell/Folders.h"
#include "ui/HelpViewer.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.contains(QStringLiteral("--help")) || args.size() > 2) {
        std::fprintf(stderr, "usage: narravox-help [FILE.chm] [contents|index|search]\n");
        return 2;
    }
    const QString file = args.isEmpty()
                             ? nv::shell::DataFolder() + QStringLiteral("/help/Narravox_en.chm")
                             : args.first();
    const QStringList commands = {QStringLiteral("contents"), QStringLiteral("index"),
                                  QStringLiteral("search")};
    const int command =
        args.size() > 1 ? int(commands.indexOf(args[1].toLower())) + 1 : nv::ui::HelpContents;
    if (command == 0) {
        std::fprintf(stderr, "narravox-help: %s: use contents, index or search\n",
                     qPrintable(args[1]));
        return 2;
    }
    QString error;
    if (!nv::ui::showHelp(nullptr, file, command, &error)) {
        std::fprintf(stderr, "narravox-help: %s\n", qPrintable(error));
        return 1;
    }
    return app.exec();
}
