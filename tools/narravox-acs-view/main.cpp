// Shows what a character file holds:
//   narravox-acs-view <file.acs> [animation]          play it (all animations when none)
//   narravox-acs-view --info <file.acs>               print its structure
//   narravox-acs-view --png DIR [--mouth N] <file.acs> [animation]
//                                                     write each frame as DIR/name_N.png

#include "CharacterReport.h"
#include "ViewerWindow.h"
#include "cli/CommandLine.h"
#include "cli/NoDisplay.h"
#include "diagnostics/Log.h"

#include "acs/Character.h"
#include "acs/FrameRenderer.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <cstdio>
#include <memory>

namespace {

// Writes every frame of each named animation as DIR/<name>_<index>.png, with indexes from 0, and
// stops with status 1 at the first file that cannot be written. The names come from main, which
// has checked that the character has them, so the animation lookup is expected to succeed.
int writeFrames(const nv::acs::Character& character, const QStringList& animations,
                const QString& dir, std::optional<nv::acs::MouthShape> mouth) {
    // mkpath also succeeds when the folder already exists, so writing into an existing folder
    // works.
    if (!QDir().mkpath(dir)) {
        std::fprintf(stderr, "narravox-acs-view: cannot create %s\n", qPrintable(dir));
        return 1;
    }
    nv::acs::FrameRenderer renderer(character);
    for (const QString& name : animations) {
        const nv::acs::Animation* animation = character.animation(name);
        for (qsizetype i = 0; i < animation->frames.size(); ++i) {
            const QString path =
                QDir(dir).filePath(QStringLiteral("%1_%2.png").arg(animation->name).arg(i));
            // Without --mouth, mouth is empty and each frame is rendered without a mouth shape
            // chosen.
            if (!renderer.render(animation->frames[i], mouth).save(path)) {
                std::fprintf(stderr, "narravox-acs-view: cannot write %s\n", qPrintable(path));
                return 1;
            }
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    nv::cli::Parser cli(QStringLiteral("narravox-acs-view"),
                        QStringLiteral("Shows what a character file holds: plays its animations "
                                       "in a window, prints its structure or writes its "
                                       "frames as PNG files."));
    // Called before the program's own options and before parsing, so -platform NAME and similar
    // options are not rejected as unknown.
    cli.acceptWindowOptions();
    QCommandLineParser& parser = cli.options();
    parser.addOption({QStringLiteral("info"), QStringLiteral("Print the file's structure.")});
    parser.addOption({QStringLiteral("png"), QStringLiteral("Write every frame as a PNG into DIR."),
                      QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("mouth"),
                      QStringLiteral("With --png: draw the mouth shape N (0 closed .. 6 narrow)."),
                      QStringLiteral("N")});
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("The .acs file."));
    parser.addPositionalArgument(QStringLiteral("animation"),
                                 QStringLiteral("One animation instead of all."), "[animation]");
    // Answered before any application object: the usage needs no display.
    if (const std::optional<int> status = cli.parse(argc, argv))
        return *status;
    const QStringList args = parser.positionalArguments();
    if (args.isEmpty())
        return cli.usageError(QStringLiteral("which character file?"));
    // Anything beyond a file and one animation is wrong usage, with status 2.
    if (args.size() > 2)
        return cli.usageError(QStringLiteral("one file and at most one animation"));

    nv::diagnostics::showWarnings(); // a program of ours: say why something was left out
    // Printing and rendering need no display, so they run where no window could open.
    std::unique_ptr<QCoreApplication> application;
    // --info and --png get a plain QCoreApplication and so run without a display. Only the window
    // path installs the no-display handler, and it must be installed before QGuiApplication is
    // made so that the handler sees Qt's fatal message.
    if (parser.isSet(QStringLiteral("info")) || parser.isSet(QStringLiteral("png"))) {
        application = std::make_unique<QCoreApplication>(argc, argv);
    } else {
        nv::cli::refuseWithoutDisplay("narravox-acs-view");
        application = std::make_unique<QGuiApplication>(argc, argv);
    }
    // The window below is declared after the application, so it is destroyed before the
    // application object.
    QCoreApplication& app = *application;
    // Set after the application object exists.
    QCoreApplication::setApplicationName(cli.program());

    QString error;
    const auto character = nv::acs::Character::load(args[0], &error);
    if (!character) {
        std::fprintf(stderr, "narravox-acs-view: %s\n", qPrintable(error));
        return 1;
    }
    // Without an animation argument, every animation of the character is used.
    QStringList animations = character->animationNames();
    if (args.size() == 2) {
        if (!character->animation(args[1])) {
            std::fprintf(stderr, "narravox-acs-view: %s has no animation '%s'\n",
                         qPrintable(args[0]), qPrintable(args[1]));
            return 1;
        }
        animations = {args[1]};
    }
    std::optional<nv::acs::MouthShape> mouth;
    // --mouth is checked even without --png, and only after the file has loaded. A value such as
    // "7" or "x" is wrong usage, with status 2.
    if (parser.isSet(QStringLiteral("mouth"))) {
        bool ok = false;
        const int n = parser.value(QStringLiteral("mouth")).toInt(&ok);
        // MouthShapeCount is the exclusive bound, and the message gives the range 0 to 6.
        if (!ok || n < 0 || n >= nv::acs::MouthShapeCount) {
            return cli.usageError(QStringLiteral("--mouth takes 0 to 6"));
        }
        mouth = static_cast<nv::acs::MouthShape>(n);
    }

    // With both --info and --png, the report is printed first and the frames are then written.
    if (parser.isSet(QStringLiteral("info"))) {
        std::fputs(qPrintable(nv::acsview::characterReport(*character)), stdout);
        if (!parser.isSet(QStringLiteral("png")))
            return 0;
    }
    if (parser.isSet(QStringLiteral("png")))
        return writeFrames(*character, animations, parser.value(QStringLiteral("png")), mouth);

    // Reached only when neither --info nor --png is given. The event loop then drives the player
    // and the timers between animations.
    nv::acsview::ViewerWindow window(*character, animations);
    window.show();
    return app.exec();
}
