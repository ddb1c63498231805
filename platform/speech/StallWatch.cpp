#include "speech/StallWatch.h"

namespace nv::speech {

bool StallWatch::stalled(qint64 position, bool waiting, qint64 nowMs) {
    if (!waiting || !watching_ || position != lastPosition_) {
        // Progress, or nothing to wait for: the limit counts from here.
        watching_ = waiting;
        lastPosition_ = position;
        sinceMs_ = nowMs;
        return false;
    }
    return nowMs - sinceMs_ > limitMs_;
}

} // namespace nv::speech
