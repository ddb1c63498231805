/*
 * Keeps one hidden Agent host per thread in ReadOutContext, made on the first call to instance. A
 * Stop command or a double-click on a character sets the stop flag that ReadOutEx's loops check
 * and stops the character's requests.
 */
#include "readout/frmAgent.h"

#include "agent/AgentDesktopBackend.h"
#include "diagnostics/Trace.h"
#include "readout/AgentHost.h"
#include "readout/ReadOutContext.h"

#include <QCoreApplication>
#include <QThread>

namespace nv::readout {

frmAgent::frmAgent(std::shared_ptr<agent::AgentBackend> backend) : Agent(std::move(backend)) {
    connect(&Agent, &agent::AgentControl::command, this, &frmAgent::Agent_Command);
    connect(&Agent, &agent::AgentControl::dblClick, this, &frmAgent::Agent_DblClick);
}

frmAgent& frmAgent::instance() {
    ReadOutContext& context = ReadOutContext::current();
    if (!context.agentForm) {
        // Tests place their backend in the context before first use; once the form exists,
        // changing it has no effect.
        auto backend = context.agentBackend ? context.agentBackend : agent::desktopAgentBackend();
        context.agentForm = std::make_unique<frmAgent>(std::move(backend));
        // Character windows must go before the application object does; its destructor
        // runs the post routines first.
        if (QCoreApplication::instance() &&
            QThread::currentThread() == QCoreApplication::instance()->thread() &&
            !context.agentCleanupRegistered) {
            // Set once so that a form remade after an unload does not register a second post
            // routine.
            context.agentCleanupRegistered = true;
            qAddPostRoutine(&frmAgent::unloadInstance);
        }
    }
    return *context.agentForm;
}

void frmAgent::unloadInstance() {
    ReadOutContext::current().agentForm.reset();
}

void frmAgent::StopRequests() {
    if (!IsAgentLoaded())
        return;
    // The flag is set first, so ReadOutEx stops at its next check even when no character is found
    // to stop.
    ReadOutContext::current().stopFlag = true;
    if (agent::AgentCharacter* character = Agent.character(AgentCharacterId)) {
        diagnostics::trace(QStringLiteral("agent.stopall"), {AgentCharacterId});
        character->stopAll();
    }
}

void frmAgent::Agent_Command(const QString& /*characterId*/, const QString& name) {
    if (name == QLatin1String("Stop"))
        StopRequests();
}

void frmAgent::Agent_DblClick(const QString& /*characterId*/, int /*button*/, int /*shift*/,
                              int /*x*/, int /*y*/) {
    StopRequests();
}

} // namespace nv::readout
