#include "ObjectTestSupport.h"

extern "C" const char* foreign_caller_run(void* object);

namespace nv::test {
namespace {

using ForeignCaller = ObjectTest;

TEST_F(ForeignCaller, ReachesEveryMemberItNeedsByTableIndexFromC) {
    auto object = create();
    ASSERT_TRUE(object);
    const char* failure = foreign_caller_run(object.get());
    EXPECT_EQ(failure, nullptr) << failure;
}

} // namespace
} // namespace nv::test
