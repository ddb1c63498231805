#pragma once
// Windows need a widget application object in the process; a caller without one (a
// program without a user interface) must get a clear failure, not an abort.

#include <QString>

namespace nv::ui {

// Whether this process has a QApplication and the caller is on its thread.
bool widgetsAvailable();

// Whether the program runs unattended (NARRAVOX_UNATTENDED set, as tools do that draw off
// screen for lack of a display): nobody could answer a window, so none is waited for.
bool unattended();

// Whether windows may be made from the calling thread: it runs the application object,
// or there is none yet (ensureWidgetApplication would make it here). Widgets made on any
// other thread break Qt, so the object's window members refuse such callers.
bool onApplicationThread();

// Makes sure a widget application exists before a window is shown: the host's own when it
// has one; for a host without any Qt application (a plain C program using the component)
// one is made on the calling thread and kept for the life of the process. A host that runs
// a non-widget Qt application cannot show windows: false, with the reason in *error.
bool ensureWidgetApplication(QString* error);

} // namespace nv::ui
