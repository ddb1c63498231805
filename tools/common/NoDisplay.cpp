#include "cli/NoDisplay.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <unistd.h>

namespace nv::cli {

namespace {

const char* g_program = nullptr;
QtMessageHandler g_previous = nullptr;

bool isNoDisplay(QtMsgType type, const QString& message) {
    return type == QtFatalMsg &&
           (message.contains(QLatin1String("no Qt platform plugin could be initialized")) ||
            message.contains(QLatin1String("could not connect to display")));
}

// Qt's warnings on the way to that end. They come before the application object has read
// any logging rules, so no rule keeps them out; the message above says it all.
bool isOnTheWayToNoDisplay(QtMsgType type, const QString& message) {
    return (type == QtWarningMsg || type == QtInfoMsg) &&
           (message.startsWith(QLatin1String("Could not load the Qt platform plugin")) ||
            message.startsWith(QLatin1String("could not connect to display")));
}

QByteArray reason() {
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty() && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return "no display (DISPLAY is not set)";
    if (display.isEmpty())
        return "no display (WAYLAND_DISPLAY " + qgetenv("WAYLAND_DISPLAY") + " cannot be reached)";
    return "no display (DISPLAY " + display + " cannot be reached)";
}

void handler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (isNoDisplay(type, message)) {
        std::fprintf(stderr, "%s: cannot open a window: %s\n", g_program, reason().constData());
        std::fflush(stderr);
        // The application object is half made; nothing of it is to be torn down.
        _exit(1);
    }
    if (isOnTheWayToNoDisplay(type, message) && qEnvironmentVariableIsEmpty("QT_LOGGING_RULES"))
        return;
    if (g_previous)
        g_previous(type, context, message);
}

} // namespace

void refuseWithoutDisplay(const char* program) {
    g_program = program;
    QtMessageHandler previous = qInstallMessageHandler(handler);
    if (previous != handler)
        g_previous = previous;
}

} // namespace nv::cli
