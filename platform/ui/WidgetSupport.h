#pragma once
// Windows need a widget application object in the process; a caller without one (a
// program without a user interface) must get a clear failure, not an abort.

namespace nv::ui {

// Whether this process has a QApplication and the caller is on its thread.
bool widgetsAvailable();

} // namespace nv::ui
