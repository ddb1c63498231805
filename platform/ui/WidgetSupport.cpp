#include "ui/WidgetSupport.h"

#include "diagnostics/Log.h"

#include <QApplication>
#include <QThread>

namespace nv::ui {

bool widgetsAvailable() {
    const auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    return app && app->thread() == QThread::currentThread();
}

bool unattended() {
    return !qEnvironmentVariableIsEmpty("NARRAVOX_UNATTENDED");
}

bool onApplicationThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return !app || app->thread() == QThread::currentThread();
}

bool ensureWidgetApplication(QString* error) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        return true;
    if (QCoreApplication::instance()) {
        if (error)
            *error = QStringLiteral("the calling program has no widget application "
                                    "(QApplication), so no window can be shown");
        return false;
    }
    static int argc = 1;
    static char name[] = "narravox";
    static char* argv[] = {name, nullptr};
    // Without any display the windows are drawn off screen rather than failing to start;
    // nobody can answer a window there, so none is waited for (a message box would hang
    // the host for good).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        if (!qEnvironmentVariableIsSet("NARRAVOX_UNATTENDED"))
            qputenv("NARRAVOX_UNATTENDED", "1");
    }
    // The application is ours, so is its output: Qt's own warnings (hundreds about fonts
    // off screen) would land in a program that never asked for Qt.
    diagnostics::hideQtWarnings();
    new QApplication(argc, argv); // lives until the process ends
    return true;
}

} // namespace nv::ui
