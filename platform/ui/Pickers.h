#pragma once
// Folder and file pickers. With NARRAVOX_AUTO_PICK=<path>|cancel,... set, each picker is
// answered from that list in order without being shown (the list starts over when the
// variable changes; once it is used up every picker is cancelled). Every pick is traced:
// "pick <kind> <path>" or "pick <kind> cancel", kind being folder, open or save.

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace nv::ui {

// The chosen folder, or std::nullopt when the user cancelled.
std::optional<QString> pickFolder(QWidget* parent, const QString& title,
                                  const QString& startFolder);

// An existing file to open; filter in Qt's form ("Text files (*.txt);;All files (*)").
std::optional<QString> pickOpenFile(QWidget* parent, const QString& title, const QString& folder,
                                    const QString& filter);

// The file to save to, starting from the proposed path; the picker asks before overwriting.
std::optional<QString> pickSaveFile(QWidget* parent, const QString& title,
                                    const QString& proposedPath, const QString& filter);

// The file to save to, asked with a dialog of the caller's making (one whose filters add
// their extension, say) that returns the path or "" for cancel; answered from the automatic
// list and traced as pickSaveFile is.
std::optional<QString> pickSaveFileWith(const std::function<QString()>& showPicker);

// Starts the automatic list from its first entry again (tests that set the same list twice).
void restartAutoPicks();

} // namespace nv::ui
