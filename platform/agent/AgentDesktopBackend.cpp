/*
 * Loads a character file and builds its parts from it: a window view, a speech channel, and its
 * name and frame size.
 */
#include "agent/AgentDesktopBackend.h"

#include "acs/Character.h"
#include "agent/AgentSpeechChannel.h"
#include "agent/AgentWindowView.h"
#include "ui/WidgetSupport.h"

#include <QApplication>

namespace nv::agent {

namespace {

class DesktopBackend : public AgentBackend {
public:
    bool loadCharacter(const QString& path, AgentCharacterParts* parts, QString* error) override {
        // A widget application must exist before any window can be made; on failure *parts is left
        // untouched.
        if (!ui::ensureWidgetApplication(error))
            return false;
        std::optional<acs::Character> character = acs::Character::load(path, error);
        if (!character)
            return false;
        const QUuid ownMode = character->ttsModeId();
        parts->view = std::make_unique<AgentWindowView>(*character);
        // The file's own voice mode reaches the speech channel as an uppercase braced GUID, or as
        // an empty string when the file names none.
        parts->speech = std::make_unique<AgentSpeechChannel>(
            ownMode.isNull() ? QString() : ownMode.toString(QUuid::WithBraces).toUpper());
        parts->name = character->name();
        parts->width = character->size().width();
        parts->height = character->size().height();
        return true;
    }
};

} // namespace

std::shared_ptr<AgentBackend> desktopAgentBackend() {
    return std::make_shared<DesktopBackend>();
}

} // namespace nv::agent
