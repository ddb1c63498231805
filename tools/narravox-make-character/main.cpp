// Draws our characters and writes each as a character file <folder>/<name>.acs:
//   narravox-make-character [--sheet PNG] <folder> [NAME...]   (no NAME: every character)
// --sheet also draws the written characters side by side into PNG.

#include "Cast.h"
#include "Character.h"
#include "Sheet.h"
#include "cli/CommandLine.h"
#include "diagnostics/Log.h"

#include "acs/AcsWriter.h"

#include <QDir>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// Passed with the help text to answerStandardOption, which can end the program with a status of
// its own.
const QString kProgram = QStringLiteral("narravox-make-character");

const char* const kHelp =
    "Usage: narravox-make-character [--sheet PNG] FOLDER [NAME...]\n"
    "Draws Narravox's characters and writes each as a character file FOLDER/NAME.acs\n"
    "(every character when no NAME is given).\n"
    "\n"
    "Options:\n"
    "  --sheet PNG  Also draw the written characters side by side into PNG.\n"
    "  -h, --help   Displays this help.\n"
    "  --version    Displays version information.\n"
    "\n"
    "Exit status: 0 done, 1 failed, 2 wrong usage (an unknown NAME too).\n";

int usage(const QString& message) {
    std::fprintf(stderr,
                 "narravox-make-character: %s\n"
                 "usage: narravox-make-character [--sheet PNG] <folder> [NAME...]\n",
                 qPrintable(message));
    return nv::cli::kUsageStatus;
}

int fail(int status, const QString& message) {
    std::fprintf(stderr, "narravox-make-character: %s\n", qPrintable(message));
    return status;
}

} // namespace

int main(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    // When a standard option has been answered, the program exits with that status before any
    // application object exists.
    if (const std::optional<int> status =
            nv::cli::answerStandardOption(kProgram, args, QString::fromLatin1(kHelp)))
        return *status;
    QString sheet;
    // --sheet is recognised only as the very first argument. For example, "out --sheet x.png"
    // treats --sheet as a NAME and exits 2 with "no character named '--sheet'".
    if (args.size() >= 2 && args[0] == "--sheet") {
        sheet = args[1];
        args = args.mid(2);
    }
    if (args.isEmpty())
        return usage(QStringLiteral("which folder?"));
    // After --sheet is taken, any other leading dash is rejected as an option rather than used as
    // the folder.
    if (args[0].startsWith('-'))
        return usage(QStringLiteral("unknown option %1").arg(args[0]));
    // Text needs fonts, and fonts a gui application; the build itself needs neither.
    std::unique_ptr<QCoreApplication> app;
    // Only a sheet draws text, so only a sheet needs the gui application.
    if (sheet.isEmpty())
        app = std::make_unique<QCoreApplication>(argc, argv);
    else
        app = std::make_unique<QGuiApplication>(argc, argv);
    nv::diagnostics::showWarnings(); // a program of ours: say why something was left out

    const QDir folder(args[0]);
    const QStringList wanted = args.mid(1);
    QList<nv::makecharacter::Design> designs;
    // Selection keeps the cast's order, not the order the names were given. A name given twice
    // still selects its design once.
    for (const nv::makecharacter::Design& design : nv::makecharacter::cast())
        if (wanted.isEmpty() || wanted.contains(design.name, Qt::CaseInsensitive))
            designs.append(design);
    // Every NAME must match, case-insensitively, so one unknown name exits 2 before the folder is
    // created or any file is written.
    for (const QString& name : wanted)
        if (std::none_of(designs.begin(), designs.end(), [&](const auto& d) {
                return d.name.compare(name, Qt::CaseInsensitive) == 0;
            }))
            return fail(2, QString("no character named '%1'").arg(name));
    // mkpath(".") creates the folder together with any missing parent folders.
    if (!folder.mkpath("."))
        return fail(1, "cannot create the folder " + folder.path());

    QStringList written;
    // Files are written one by one, and the first failure exits 1, leaving the files already
    // written in place.
    for (const nv::makecharacter::Design& design : designs) {
        QString error;
        const QString path = folder.filePath(design.name + ".acs");
        if (!nv::acs::AcsWriter::writeFile(path, nv::makecharacter::makeCharacter(design),
                                           nv::acs::AcsWriter::Images::Compressed, &error))
            return fail(1, path + ": " + error);
        written << path;
    }
    QString error;
    // The sheet is drawn only after every file is written, from those files in the same order.
    if (!sheet.isEmpty() && !nv::makecharacter::writeSheet(written, sheet, &error))
        return fail(1, error);
    return 0;
}
