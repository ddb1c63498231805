/*
 * Runs the folder, open and save pickers along one path. pick takes the next entry from the
 * automatic list read from NARRAVOX_AUTO_PICK, and shows the real dialog only when there is none.
 * It then traces the result and turns an empty path into std::nullopt. All four pickers share the
 * one list in the order they are called.
 */
#include "ui/Pickers.h"

#include "diagnostics/Trace.h"
#include "ui/AutomaticAnswers.h"

#include <QFileDialog>

namespace nv::ui {

namespace {

AutomaticAnswers& picks() {
    // Created on first use and shared for the whole process.
    static AutomaticAnswers list("NARRAVOX_AUTO_PICK");
    return list;
}

// std::nullopt: not automatic, show the picker. Otherwise the answer ("" = cancel).
std::optional<QString> takeAutoPick() {
    std::optional<QString> entry = picks().take();
    // "cancel" in any letter case becomes the empty answer.
    if (entry && entry->compare(QLatin1String("cancel"), Qt::CaseInsensitive) == 0)
        entry->clear();
    return entry;
}

template <typename ShowPicker>
std::optional<QString> pick(const char* kind, ShowPicker showPicker) {
    std::optional<QString> automatic = takeAutoPick();
    // Qt's file dialogs return an empty string when cancelled, so a cancelled dialog and a
    // "cancel" entry are traced and returned alike.
    const QString chosen = automatic ? *automatic : showPicker();
    diagnostics::trace(QStringLiteral("pick"),
                       {QLatin1String(kind), chosen.isEmpty() ? QStringLiteral("cancel") : chosen});
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}

} // namespace

std::optional<QString> pickFolder(QWidget* parent, const QString& title,
                                  const QString& startFolder) {
    return pick("folder", [&] {
        return QFileDialog::getExistingDirectory(parent, title, startFolder,
                                                 QFileDialog::ShowDirsOnly);
    });
}

std::optional<QString> pickOpenFile(QWidget* parent, const QString& title, const QString& folder,
                                    const QString& filter) {
    return pick("open",
                [&] { return QFileDialog::getOpenFileName(parent, title, folder, filter); });
}

std::optional<QString> pickSaveFile(QWidget* parent, const QString& title,
                                    const QString& proposedPath, const QString& filter) {
    return pick("save",
                [&] { return QFileDialog::getSaveFileName(parent, title, proposedPath, filter); });
}

std::optional<QString> pickSaveFileWith(const std::function<QString()>& showPicker) {
    return pick("save", showPicker);
}

void restartAutoPicks() {
    picks().restart();
}

} // namespace nv::ui
