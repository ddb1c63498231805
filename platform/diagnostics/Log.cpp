#include "diagnostics/Log.h"

namespace nv::diag {

// QtCriticalMsg as the least level shown: warnings and below are off until switched on.
Q_LOGGING_CATEGORY(speech, "narravox.speech", QtCriticalMsg)
Q_LOGGING_CATEGORY(registry, "narravox.registry", QtCriticalMsg)
Q_LOGGING_CATEGORY(acs, "narravox.acs", QtCriticalMsg)
Q_LOGGING_CATEGORY(agent, "narravox.agent", QtCriticalMsg)
Q_LOGGING_CATEGORY(readout, "narravox.readout", QtCriticalMsg)
Q_LOGGING_CATEGORY(ui, "narravox.ui", QtCriticalMsg)

void showWarnings() {
    QLoggingCategory::setFilterRules(QStringLiteral("narravox.*.warning=true"));
}

} // namespace nv::diag
