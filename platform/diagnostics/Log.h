#pragma once
// One logging category per area. The library is a guest in its host's process, so its
// diagnostics are silent by default; QT_LOGGING_RULES switches them on, for example
// "narravox.*=true" or "narravox.speech.warning=true". Our own command-line programs call
// showWarnings() so a user sees why something was left out.

#include <QLoggingCategory>

namespace nv::diagnostics {

Q_DECLARE_LOGGING_CATEGORY(speech)   // narravox.speech: engines, voices, audio output
Q_DECLARE_LOGGING_CATEGORY(registry) // narravox.registry: the settings store
Q_DECLARE_LOGGING_CATEGORY(acs)      // narravox.acs: character files
Q_DECLARE_LOGGING_CATEGORY(agent)    // narravox.agent: the character and its window
Q_DECLARE_LOGGING_CATEGORY(readout)  // narravox.readout: the read-out and its dialogs
Q_DECLARE_LOGGING_CATEGORY(ui)       // narravox.ui: message boxes nobody could see, the trace

// Shows warnings of every area on stderr and hides Qt's own (QT_LOGGING_RULES still has
// the last word).
void showWarnings();

// Hides Qt's own warnings (a missing runtime folder, fonts it cannot find) and leaves
// ours as they are: for a program that reports its failures itself, and for the
// application object the library makes in a host without one (QT_LOGGING_RULES still has
// the last word). Never called in a host that made its own application.
void hideQtWarnings();

} // namespace nv::diagnostics
