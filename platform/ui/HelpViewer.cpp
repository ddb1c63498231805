#include "ui/HelpViewer.h"

#include "ui/Trace.h"

#include <QFileInfo>

namespace nv::ui {

bool showHelp(QWidget* /*parent*/, const QString& file, int command, QString* error) {
    trace(QStringLiteral("help"), {file, QString::number(command)});
    if (!QFileInfo(file).isFile()) {
        if (error)
            *error = QStringLiteral("%1: no such help file").arg(file);
        return false;
    }
    // The viewer window comes with the help files; until then nothing is shown.
    if (error)
        *error = QStringLiteral("no help viewer is available");
    return false;
}

} // namespace nv::ui
