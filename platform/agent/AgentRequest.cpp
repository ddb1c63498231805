/*
 * Tracks one request's status, which moves freely until it reaches Complete, Failed or
 * Interrupted, then stays fixed; finished() is emitted exactly on that transition.
 */
#include "agent/AgentRequest.h"

namespace nv::agent {

AgentRequest::AgentRequest(RequestKind kind, QString text) : kind_(kind), text_(std::move(text)) {}

bool AgentRequest::isFinished() const {
    return status_ == RequestStatus::Complete || status_ == RequestStatus::Failed ||
           status_ == RequestStatus::Interrupted;
}

void AgentRequest::setStatus(RequestStatus status) {
    if (isFinished())
        return;
    status_ = status;
    if (isFinished())
        emit finished();
}

} // namespace nv::agent
