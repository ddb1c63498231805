/*
 * Hands out comma-separated entries of an environment variable one per call under a mutex, reading
 * the variable each time so a changed value starts again from its first entry.
 */
#include "ui/AutomaticAnswers.h"

#include "diagnostics/Environment.h"

#include <QMutexLocker>
#include <QStringList>
#include <QtGlobal>

namespace nv::ui {

std::optional<QString> AutomaticAnswers::take() {
    if (!diagnostics::trustedVariableIsSet(variable_))
        return std::nullopt;
    const QByteArray value = diagnostics::trustedVariable(variable_);
    QMutexLocker lock(&mutex_);
    if (value != source_) {
        source_ = value;
        next_ = 0;
    }
    // Empty entries are skipped: "yes,,no" gives yes, then no, then "" at every call after.
    const QStringList entries =
        QString::fromUtf8(value).split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (next_ >= entries.size())
        return QString();
    return entries[next_++].trimmed();
}

void AutomaticAnswers::restart() {
    QMutexLocker lock(&mutex_);
    next_ = 0;
}

} // namespace nv::ui
