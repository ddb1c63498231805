#include "readout/FollowReport.h"

#include <QMetaObject>

#include <limits>

namespace nv::readout {

namespace {

std::int32_t narrow(qsizetype value) {
    // A caller's text (a BSTR) is shorter than this; the clamp only keeps the type honest.
    return std::int32_t(std::min<qsizetype>(value, std::numeric_limits<std::int32_t>::max()));
}

} // namespace

FollowReport::~FollowReport() {
    flush();
}

void FollowReport::startLine(std::int32_t index, QStringView text, QStringView line,
                             const QString& bracketMode) {
    flush();
    if (!follower_.following()) {
        positions_.reset();
        return;
    }
    positions_.emplace(text, line, bracketMode);
    const TextSpan span = positions_->line();
    follower_.lineStarted(index, narrow(span.start), narrow(span.length));
}

void FollowReport::follow(const agent::AgentRequestPtr& request) {
    if (!positions_ || !request)
        return;
    connect(request.get(), &agent::AgentRequest::word, this, &FollowReport::heard);
}

void FollowReport::heard(qsizetype start, qsizetype length) {
    if (!positions_)
        return;
    const std::optional<TextSpan> span = positions_->word(start, length);
    if (!span)
        return;
    words_.push_back(*span);
    if (scheduled_)
        return;
    scheduled_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            scheduled_ = false;
            flush();
        },
        Qt::QueuedConnection);
}

void FollowReport::flush() {
    // One at a time: the follower may come back into the read-out and hear more.
    while (!words_.empty()) {
        const TextSpan span = words_.front();
        words_.pop_front();
        follower_.wordStarted(narrow(span.start), narrow(span.length));
    }
}

} // namespace nv::readout
