#pragma once
// The help viewer: opens an HTML Help (.chm) file at its contents, index or search page.
// Every opening is traced ("help <file> <command>").

#include <QString>

class QWidget;

namespace nv::ui {

enum HelpCommand : int {
    HelpContents = 1,
    HelpIndex = 2,
    HelpSearch = 3,
};

// Opens the file in the viewer at the given command. False, with the reason in *error,
// when the file cannot be shown (missing, damaged, or no widget application).
bool showHelp(QWidget* parent, const QString& file, int command, QString* error);

} // namespace nv::ui
