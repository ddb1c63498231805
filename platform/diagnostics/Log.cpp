#include "diagnostics/Log.h"

namespace nv::diagnostics {

// QtCriticalMsg as the least level shown: warnings and below are off until switched on.
Q_LOGGING_CATEGORY(speech, "narravox.speech", QtCriticalMsg)
Q_LOGGING_CATEGORY(registry, "narravox.registry", QtCriticalMsg)
Q_LOGGING_CATEGORY(acs, "narravox.acs", QtCriticalMsg)
Q_LOGGING_CATEGORY(agent, "narravox.agent", QtCriticalMsg)
Q_LOGGING_CATEGORY(readout, "narravox.readout", QtCriticalMsg)
Q_LOGGING_CATEGORY(ui, "narravox.ui", QtCriticalMsg)

namespace {

const char* const kQtQuiet = "qt.*.info=false\n"
                             "qt.*.warning=false\n"
                             "default.warning=false";

} // namespace

void showWarnings() {
    // Qt's own warnings ("This plugin does not support raise()", a sound server that is
    // not there) tell a user of our programs nothing; QT_LOGGING_RULES overrides these.
    // One prefix per line, the program's name, as other commands do (QT_MESSAGE_PATTERN
    // still has the last word).
    qSetMessagePattern(QStringLiteral("%{appname}: %{message}"));
    QLoggingCategory::setFilterRules(QStringLiteral("narravox.*.warning=true\n") +
                                     QLatin1String(kQtQuiet));
}

void hideQtWarnings() {
    QLoggingCategory::setFilterRules(QLatin1String(kQtQuiet));
}

} // namespace nv::diagnostics
