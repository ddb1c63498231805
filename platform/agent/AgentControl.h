#pragma once
// The Agent control: a collection of loaded characters by id, and the events of their
// windows (a chosen command, a double click).

#include "agent/AgentBackend.h"
#include "agent/AgentCharacter.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <map>
#include <memory>

namespace nv::agent {

class AgentControl : public QObject {
    Q_OBJECT
public:
    explicit AgentControl(std::shared_ptr<AgentBackend> backend, QObject* parent = nullptr);
    ~AgentControl() override;

    // Characters.Load: false with a sentence in *error when the id is taken or the file
    // cannot be used; the collection is then unchanged.
    bool load(const QString& id, const QString& path, QString* error);
    // Characters.Unload: its requests end as interrupted and its window goes at once.
    // Unknown ids are ignored.
    void unload(const QString& id);
    // Characters item by id: nullptr when no character of that id is loaded.
    AgentCharacter* character(const QString& id) const;

signals:
    // A character has joined the collection (observers connect to its signals here).
    void characterLoaded(nv::agent::AgentCharacter* character);
    // The Command event: the UserInput's Name is the chosen command's name.
    void command(const QString& characterId, const QString& name);
    void dblClick(const QString& characterId, int button, int shift, int x, int y);

private:
    std::shared_ptr<AgentBackend> backend_;
    std::map<QString, AgentCharacter*> characters_;
    // Unloaded characters wait here for deletion: an unload may come from inside one of
    // their own signals.
    QList<QPointer<AgentCharacter>> retired_;
};

} // namespace nv::agent
