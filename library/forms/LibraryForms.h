#pragma once
// The library's windows on the calling thread. A form is marked when it is created;
// the open forms themselves are the per-thread record, so no list is kept beside them.

#include <QString>

class QWidget;

namespace nv::forms {

// Marks a top-level window as the library's form of this name (also its objectName).
void markLibraryForm(QWidget* form, const QString& name);
// Takes the mark away, for a form that is being unloaded.
void unmarkLibraryForm(QWidget* form);
// The open, marked form of this name on the calling thread, or nullptr.
QWidget* findLibraryForm(const QString& name);

// Whether a dialog (named in the reason, e.g. "options") can be shown and answered on the
// calling thread. A host without any Qt application gets the library's own; a program
// that runs unattended, a host running a non-widget Qt application or another thread
// cannot: false, with the reason kept as the context's errorDescription.
bool mayShowDialog(const QString& name);

// Closes every marked form of the calling thread, one after the other, and the hidden
// Agent host with its character.
void UnloadAllForms();

} // namespace nv::forms
