/*
 * A refused utterance ends once, with stopped(); ended_ keeps start() and stop() from both
 * emitting it, whichever runs first.
 */
#include "speech/RefusedUtterance.h"

#include "diagnostics/Log.h"

#include <QTimer>

namespace nv::speech {

RefusedUtterance::RefusedUtterance(const QString& reason) {
    setFailure(reason);
}

void RefusedUtterance::start() {
    // Deferred so stopped() never comes from inside start() itself, only later from the event
    // loop.
    QTimer::singleShot(0, this, [this] {
        if (ended_)
            return;
        ended_ = true;
        qCWarning(diagnostics::speech).noquote()
            << QStringLiteral("speech output: %1").arg(failure());
        emit stopped();
    });
}

void RefusedUtterance::stop() {
    if (ended_)
        return;
    ended_ = true;
    emit stopped();
}

} // namespace nv::speech
