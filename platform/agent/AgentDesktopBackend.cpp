#include "agent/AgentDesktopBackend.h"

namespace nv::agent {

namespace {

class DesktopBackend : public AgentBackend {
public:
    bool loadCharacter(const QString& /*path*/, AgentCharacterParts* /*parts*/,
                       QString* error) override {
        *error = QStringLiteral("no character player is available");
        return false;
    }
};

} // namespace

std::shared_ptr<AgentBackend> desktopAgentBackend() {
    return std::make_shared<DesktopBackend>();
}

} // namespace nv::agent
