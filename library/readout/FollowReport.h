#pragma once
// Hands a read-out's progress to its follower. Words arrive from deep inside the speech
// output; they are passed on from the event loop (a queued call, well under a millisecond
// later), so a follower may stop, unload or call anything without pulling the speech
// output from under its own feet.

#include "agent/AgentRequest.h"
#include "readout/FollowPositions.h"
#include "readout/ReadOutFollower.h"

#include <QObject>

#include <deque>
#include <optional>

namespace nv::readout {

class FollowReport : public QObject {
public:
    explicit FollowReport(ReadOutFollower& follower) : follower_(follower) {}
    // Words still waiting are passed on.
    ~FollowReport() override;

    // Passes on the words of the line before and tells of the line (numbered from 0 in its
    // pass), a view into text, cleaned with bracketMode.
    void startLine(std::int32_t index, QStringView text, QStringView line,
                   const QString& bracketMode);
    // The words of the request, the speaking of the line last started.
    void follow(const agent::AgentRequestPtr& request);
    // Passes on every word heard so far.
    void flush();

private:
    void heard(qsizetype start, qsizetype length);

    ReadOutFollower& follower_;
    std::optional<FollowPositions> positions_;
    std::deque<TextSpan> words_;
    bool scheduled_ = false;
};

} // namespace nv::readout
