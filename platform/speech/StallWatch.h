#pragma once
// Tells a sound device that stopped taking sound from one that plays: while samples wait
// for it, its position must move within a time limit. A device whose server died at the
// wrong moment may never report an error; this notices it anyway.

#include <QtGlobal>

namespace nv::speech {

class StallWatch {
public:
    explicit StallWatch(qint64 limitMs) : limitMs_(limitMs) {}

    // position: what the device has taken so far; waiting: whether samples wait for it;
    // nowMs: a monotonic clock. True once the position has stood still for longer than
    // the limit while samples waited.
    bool stalled(qint64 position, bool waiting, qint64 nowMs);

private:
    qint64 limitMs_;
    qint64 lastPosition_ = -1;
    qint64 sinceMs_ = 0;
    bool watching_ = false;
};

} // namespace nv::speech
