// narravox-console [FILE]: a small editor whose text is read aloud through the Narravox
// object; FILE, when given, is opened at the start.
#include "frmMain.h"

#include "cli/CommandLine.h"
#include "cli/NoDisplay.h"
#include "com/ComPtr.h"
#include "diagnostics/Log.h"

#include <QApplication>

int main(int argc, char** argv) {
    nv::cli::Parser cli(QStringLiteral("narravox-console"),
                        QStringLiteral("A small text editor whose text the Narravox character "
                                       "reads aloud."));
    cli.acceptWindowOptions();
    cli.options().addPositionalArgument(QStringLiteral("FILE"),
                                        QStringLiteral("A text or RTF file to open."),
                                        QStringLiteral("[FILE]"));
    // Answered before the window: the usage needs no display.
    if (const std::optional<int> status = cli.parse(argc, argv))
        return *status;
    const QStringList files = cli.options().positionalArguments();
    if (files.size() > 1)
        return cli.usageError(QStringLiteral("one file at a time"));

    nv::cli::refuseWithoutDisplay("narravox-console");
    nv::diagnostics::showWarnings(); // a program of ours: say why something was left out
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(cli.program());
    QGuiApplication::setDesktopFileName(QStringLiteral("narravox-console"));
    CoInitialize(nullptr);
    int status = 0;
    {
        nv::console::frmMain window([](_Narravox** object) {
            return CoCreateInstance(CLSID_Narravox, nullptr, CLSCTX_INPROC_SERVER, IID__Narravox,
                                    reinterpret_cast<void**>(object));
        });
        if (!window.Form_Load())
            return window.exitCode();
        window.show();
        // A file that cannot be read is reported; the editor starts without it.
        if (!files.isEmpty())
            window.LoadDocument(files.first());
        status = app.exec();
    }
    return status;
}
