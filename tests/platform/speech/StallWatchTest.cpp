/*
 * Checks that StallWatch reports a stall only when the position stays the same past its limit
 * while samples are waiting. Each case feeds a fresh watch a sequence of calls and compares every
 * answer.
 */
#include "speech/StallWatch.h"

#include <gtest/gtest.h>

#include <vector>

namespace nv::speech {
namespace {

// One call to stalled(): the three arguments passed and the answer expected back.
struct Step {
    qint64 position;
    bool waiting;
    qint64 nowMs;
    bool stalled;
};

TEST(StallWatch, OnlyAPositionStandingStillWhileSamplesWaitCounts) {
    const struct {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"playing moves on",
         {{0, true, 0, false}, {10, true, 4000, false}, {20, true, 8000, false}}},
        {"stands still past the limit",
         {{5, true, 0, false}, {5, true, 5000, false}, {5, true, 5001, true}}},
        {"nothing waits: standing still is fine",
         {{5, false, 0, false}, {5, false, 9000, false}, {5, false, 20000, false}}},
        {"the limit counts from when samples wait again",
         {{5, false, 0, false},
          {5, true, 9000, false},
          {5, true, 14000, false},
          {5, true, 14001, true}}},
        {"progress restarts the limit",
         {{5, true, 0, false},
          {5, true, 4000, false},
          {6, true, 4500, false},
          {6, true, 9500, false},
          {6, true, 9501, true}}},
    };
    for (const auto& c : cases) {
        // A new watch for each case, so no case starts from another's state. With a 5000 ms limit,
        // standing still for 5000 ms is still fine and 5001 ms is a stall.
        StallWatch watch(5000);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            EXPECT_EQ(watch.stalled(s.position, s.waiting, s.nowMs), s.stalled)
                << c.name << ", step " << i;
        }
    }
}

} // namespace
} // namespace nv::speech
