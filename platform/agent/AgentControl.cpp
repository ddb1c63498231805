/*
 * Keeps the loaded characters in a map by id. Each is built from the backend's parts, and its
 * command and double-click signals are forwarded with the id attached. Unloading removes a
 * character from the map and retires it at once, but deletion is deferred to the event loop.
 * retired_ tracks those not yet deleted, so the destructor can delete them itself.
 */
#include "agent/AgentControl.h"

namespace nv::agent {

AgentControl::AgentControl(std::shared_ptr<AgentBackend> backend, QObject* parent)
    : QObject(parent), backend_(std::move(backend)) {}

AgentControl::~AgentControl() {
    // Iterates a copy because unload erases from characters_.
    const auto ids = characters_;
    for (const auto& [id, character] : ids)
        unload(id);
    // Deletes characters whose deferred deletion has not run; QPointer is null for those already
    // gone.
    for (const QPointer<AgentCharacter>& character : std::as_const(retired_))
        delete character.data();
}

bool AgentControl::load(const QString& id, const QString& path, QString* error) {
    if (characters_.count(id) != 0) {
        if (error)
            *error = QStringLiteral("A character with the id \"%1\" is already loaded.").arg(id);
        return false;
    }
    AgentCharacterParts parts;
    QString reason;
    if (!backend_ || !backend_->loadCharacter(path, &parts, &reason)) {
        if (error)
            *error =
                QStringLiteral("The character file \"%1\" cannot be loaded: %2")
                    .arg(path, reason.isEmpty() ? QStringLiteral("no Agent available") : reason);
        return false;
    }
    // Checked after loading, so the parts the backend built are discarded and the collection stays
    // unchanged.
    if (parts.width <= 0 || parts.height <= 0) {
        if (error)
            *error = QStringLiteral("The character file \"%1\" has no frame size.").arg(path);
        return false;
    }
    auto* character = new AgentCharacter(id, std::move(parts), this);
    connect(character, &AgentCharacter::command, this,
            [this, id](const QString& name) { emit command(id, name); });
    connect(character, &AgentCharacter::dblClick, this,
            [this, id](int button, int shift, int x, int y) {
                emit dblClick(id, button, shift, x, y);
            });
    characters_.emplace(id, character);
    emit characterLoaded(character);
    return true;
}

void AgentControl::unload(const QString& id) {
    const auto found = characters_.find(id);
    if (found == characters_.end())
        return;
    AgentCharacter* character = found->second;
    characters_.erase(found);
    // Stops its command and double-click events from being forwarded under an id that is no longer
    // loaded.
    character->disconnect(this);
    character->retire();
    // Pointers nulled by finished deletions are pruned, so the list does not grow with each
    // unload.
    retired_.removeIf([](const QPointer<AgentCharacter>& gone) { return gone.isNull(); });
    retired_.append(character);
    character->deleteLater();
}

AgentCharacter* AgentControl::character(const QString& id) const {
    const auto found = characters_.find(id);
    return found == characters_.end() ? nullptr : found->second;
}

} // namespace nv::agent
