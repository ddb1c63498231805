#pragma once
// One queued act of a character (show, hide or speak). Callers keep the request and
// read its Status; waits connect to finished() instead of polling.

#include <QObject>
#include <QString>

#include <memory>

namespace nv::agent {

enum class RequestStatus : int {
    Complete = 0,
    Failed = 1,
    Pending = 2,
    Interrupted = 3,
    InProgress = 4,
};

enum class RequestKind { Show, Hide, Speak };

class AgentRequest : public QObject {
    Q_OBJECT
public:
    AgentRequest(RequestKind kind, QString text);

    RequestKind kind() const { return kind_; }
    // The text of a Speak request as given, tags included.
    const QString& text() const { return text_; }
    RequestStatus status() const { return status_; }
    int Status() const { return static_cast<int>(status_); }
    // Complete, Failed or Interrupted: the request will not change any more.
    bool isFinished() const;
    // Why a Failed request could not be carried out, when its output said so (the sound
    // device was lost); empty otherwise.
    const QString& failure() const { return failure_; }
    void setFailure(const QString& reason) { failure_ = reason; }

    // Moves the request on. A finished request keeps its status; finished() is emitted
    // once, when the request first reaches a final status.
    void setStatus(RequestStatus status);
    // A Speak request's word became audible: a range of the text without its speech tags.
    void reportWord(qsizetype start, qsizetype length) { emit word(start, length); }

signals:
    void finished();
    void word(qsizetype start, qsizetype length);

private:
    RequestKind kind_;
    QString text_;
    RequestStatus status_ = RequestStatus::Pending;
    QString failure_;
};

using AgentRequestPtr = std::shared_ptr<AgentRequest>;

} // namespace nv::agent
