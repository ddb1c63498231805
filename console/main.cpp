// narravox-console: a small editor whose text is read aloud through the Narravox object.
#include "frmMain.h"

#include "com/ComPtr.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("narravox-console"));
    QGuiApplication::setDesktopFileName(QStringLiteral("narravox-console"));
    CoInitialize(nullptr);
    int status = 0;
    {
        console::frmMain window([](_Narravox** object) {
            return CoCreateInstance(CLSID_Narravox, nullptr, CLSCTX_INPROC_SERVER, IID__Narravox,
                                    reinterpret_cast<void**>(object));
        });
        if (!window.Form_Load())
            return window.exitCode();
        window.show();
        status = app.exec();
    }
    return status;
}
