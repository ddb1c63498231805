#pragma once
// A loaded character: its requests run one after another in the order they were made.
// Show, Hide and Speak return at once with a pending request; the work happens from the
// event loop, so callers wait on AgentRequest::finished().

#include "agent/AgentBackend.h"
#include "agent/AgentCommand.h"
#include "agent/AgentRequest.h"

#include <QList>
#include <QObject>
#include <QString>

#include <deque>

namespace nv::agent {

class AgentCharacter : public QObject {
    Q_OBJECT
public:
    AgentCharacter(QString id, AgentCharacterParts parts, QObject* parent = nullptr);
    // Every request not yet finished ends as interrupted.
    ~AgentCharacter() override;

    const QString& id() const { return id_; }
    const QString& name() const { return parts_.name; }
    int width() const { return parts_.width; }
    int height() const { return parts_.height; }
    bool isVisible() const { return visible_; }

    // Commands.Add: false (and nothing added) when a command of that name exists.
    bool addCommand(const AgentCommand& command);
    const QList<AgentCommand>& commands() const { return commands_; }

    QString ttsModeId() const { return ttsModeId_; }
    void setTtsModeId(const QString& modeId) { ttsModeId_ = modeId; }

    AgentRequestPtr show();
    AgentRequestPtr hide();
    AgentRequestPtr speak(const QString& text);
    // Empties the queue and ends the current request; all of them become interrupted.
    void stopAll();
    // stopAll, and the window goes at once (used when the character is unloaded).
    void retire();

    // Requests made and not yet finished, the running one first.
    qsizetype queuedCount() const;

signals:
    // The voice has begun a Speak request's text (for latency measurements).
    void speechStarted();
    void command(const QString& name);
    void dblClick(int button, int shift, int x, int y);

private:
    AgentRequestPtr enqueue(RequestKind kind, const QString& text);
    void scheduleNext();
    void startNext();
    void finishCurrent(RequestStatus status);

    QString id_;
    AgentCharacterParts parts_;
    QList<AgentCommand> commands_;
    QString ttsModeId_;
    std::deque<AgentRequestPtr> queue_;
    AgentRequestPtr current_;
    quint64 serial_ = 0; // tells a late completion of a stopped request from a live one
    bool visible_ = false;
    bool scheduled_ = false;
    bool retired_ = false;
};

} // namespace nv::agent
