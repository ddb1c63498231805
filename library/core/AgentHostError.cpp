/*
 * Records a failure's description in the calling thread's context, logs it, and returns hr
 * unchanged.
 */
#include "core/AgentHostError.h"

#include "core/LibraryContext.h"

#include <QDebug>

namespace nv::core {

HRESULT agentFailure(HRESULT hr, const QString& description) {
    LibraryContext::current().errorDescription = description;
    qWarning().noquote() << "narravox:" << description;
    return hr;
}

} // namespace nv::core
