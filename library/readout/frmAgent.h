#pragma once
// The hidden Agent host of the calling thread: it owns the Agent control into which the
// library loads its one character, "NV_Agent", and turns the character's Stop command
// and a double click into a stop of the read-out. Never shown.

#include "agent/AgentControl.h"

#include <QObject>
#include <QString>

#include <memory>

namespace nv::agent {
class AgentBackend;
}

namespace nv::readout {

inline const QString AgentCharacterId = QStringLiteral("NV_Agent");

class frmAgent : public QObject {
    Q_OBJECT
public:
    explicit frmAgent(std::shared_ptr<agent::AgentBackend> backend);

    // The calling thread's host, created on first use with the context's backend.
    static frmAgent& instance();
    // Closes the host with its character (all of the library's windows are closed).
    static void unloadInstance();

    agent::AgentControl Agent;

    // Sets the stop flag, then stops the character's requests, so that a read-out woken by
    // the ended request finds the flag set. Nothing happens without a loaded character.
    void StopRequests();

private:
    void Agent_Command(const QString& characterId, const QString& name);
    void Agent_DblClick(const QString& characterId, int button, int shift, int x, int y);
};

} // namespace nv::readout
