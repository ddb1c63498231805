#include "agent/AgentDesktopBackend.h"

#include "agent/AgentSpeechChannel.h"
#include "agent/AgentWindowView.h"
#include "agent/Character.h"

#include <QApplication>

namespace nv::agent {

namespace {

// Character windows need a widget application. A host that has no Qt application at all
// (a plain C program using the component) gets one, made on its calling thread and kept
// for the life of the process; a host with a non-widget application cannot show windows.
bool ensureWidgetApplication(QString* error) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        return true;
    if (QCoreApplication::instance()) {
        *error = QStringLiteral("the calling program has no widget application (QApplication), "
                                "so no character window can be shown");
        return false;
    }
    static int argc = 1;
    static char name[] = "narravox";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv); // lives until the process ends
    return true;
}

class DesktopBackend : public AgentBackend {
public:
    bool loadCharacter(const QString& path, AgentCharacterParts* parts, QString* error) override {
        if (!ensureWidgetApplication(error))
            return false;
        std::optional<Character> character = Character::load(path, error);
        if (!character)
            return false;
        const QUuid ownMode = character->ttsModeId();
        parts->view = std::make_unique<AgentWindowView>(*character);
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
