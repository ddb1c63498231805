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

// Opens the file in the viewer window at the given command and returns once the window
// is shown: the window is not modal and stays open after the call (a second call for the
// same file brings the same window forward). With a parent, the window belongs to it and
// can be used while the parent is a modal dialog; it closes with the parent.
//
// False, with the reason in *error, when the file cannot be shown. A missing file is
// left to the caller to report; a file that is there but unreadable (a folder, no
// permission), damaged, truncated or not a help file is reported to the user here (a
// message box), so the caller need not.
bool showHelp(QWidget* parent, const QString& file, int command, QString* error);

} // namespace nv::ui
