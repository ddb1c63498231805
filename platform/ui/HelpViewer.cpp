/*
 * Shows a help book in one window per absolute file path, and reuses that window when its parent
 * is the same. Errors are worded in the book's language, judged from its file name. A missing file
 * is reported only through *error; a book that fails to open is reported in a message box as well.
 */
#include "ui/HelpViewer.h"

#include "diagnostics/Trace.h"
#include "help/HelpBook.h"
#include "ui/HelpTexts.h"
#include "ui/HelpWindow.h"
#include "ui/MessageBox.h"
#include "ui/WidgetSupport.h"

#include <QFileInfo>
#include <QHash>
#include <QPointer>

namespace nv::ui {

namespace {

// NotHelpFile and None both break out to the not-a-help-file text after the switch.
QString openError(nv::help::ChmError error, const QString& file) {
    const HelpTexts& texts = helpTexts(isGermanHelpFile(file));
    switch (error) {
    case nv::help::ChmError::Missing:
        return texts.missing.arg(file);
    case nv::help::ChmError::Unreadable:
        return texts.unreadable.arg(file);
    case nv::help::ChmError::TooLarge:
        return texts.tooLarge.arg(file);
    case nv::help::ChmError::Damaged:
        return texts.damaged.arg(file);
    case nv::help::ChmError::NotHelpFile:
    case nv::help::ChmError::None:
        break;
    }
    return texts.notHelpFile.arg(file);
}

// Open viewer windows by file, so that asking again brings the same window forward.
QHash<QString, QPointer<HelpWindow>>& openWindows() {
    // A QPointer becomes null once its window object is deleted, and the window is then created
    // again. Entries are never removed from the hash.
    static QHash<QString, QPointer<HelpWindow>> windows;
    return windows;
}

} // namespace

bool showHelp(QWidget* parent, const QString& file, int command, QString* error) {
    diagnostics::trace(QStringLiteral("help"), {file, QString::number(command)});
    const QString key = QFileInfo(file).absoluteFilePath();
    // operator[] inserts a null entry for a new file, and the check below treats that like a
    // missing window.
    QPointer<HelpWindow>& window = openWindows()[key];
    // A window with a different parent is replaced, not reused. The old window is closed only
    // after the new book has opened.
    if (!window || window->parentWidget() != parent) {
        if (!QFileInfo::exists(file)) {
            if (error)
                *error = helpTexts(isGermanHelpFile(file)).missing.arg(file);
            return false;
        }
        if (!ensureWidgetApplication(error))
            return false;
        nv::help::HelpBook book;
        const nv::help::ChmError opened = book.open(file);
        if (opened != nv::help::ChmError::None) {
            const QString message = openError(opened, file);
            msgBox(message, vbCritical | vbOKOnly, helpTexts(isGermanHelpFile(file)).windowTitle);
            if (error)
                *error = message;
            return false;
        }
        if (window)
            window->close();
        window = new HelpWindow(std::move(book), parent);
    }
    // This runs for both new and reused windows, so a repeat call on an open window still applies
    // the new command.
    window->showCommand(command);
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}

} // namespace nv::ui
