#pragma once
// An entry of a character's command collection: shown in its pop-up menu and reported
// back by name when chosen.

#include <QString>

namespace nv::agent {

struct AgentCommand {
    QString name;
    QString caption;
    bool enabled = true;
    bool visible = true;
};

} // namespace nv::agent
