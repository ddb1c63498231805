/*
 * Stores an Agent failure's description in the current library context, logs it as a warning, and
 * returns the given code unchanged.
 */
#include "readout/AgentHostError.h"

#include "settings/LibraryContext.h"
#include "diagnostics/Log.h"

namespace nv::core {

HRESULT agentFailure(HRESULT hr, const QString& description) {
    LibraryContext::current().errorDescription = description;
    qCWarning(diag::agent).noquote() << "narravox:" << description;
    return hr;
}

} // namespace nv::core
