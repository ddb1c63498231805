/*
 * Calls the object through C code that reaches its members by table index rather than by C++
 * member. This runs once on a created object and once on RecordingObject, which shows which member
 * each slot reached and with what arguments. Each C helper returns null on success; anything else
 * is streamed into the failure message.
 */
#include "ObjectTestSupport.h"
#include "RecordingObject.h"

extern "C" const char* foreign_caller_run(void* object);
extern "C" const char* foreign_caller_call_methods(void* object);

namespace nv::test {
namespace {

using ForeignCaller = ObjectTest;

TEST_F(ForeignCaller, ReachesEveryMemberItNeedsByTableIndexFromC) {
    auto object = create();
    ASSERT_TRUE(object);
    const char* failure = foreign_caller_run(object.get());
    EXPECT_EQ(failure, nullptr) << failure;
}

// Any implementation's table has the binary layout; the recording one shows which member
// each slot reaches and with what.
TEST(ForeignCallerMethods, ReachTheirMembersByTableIndexFromC) {
    RecordingObject object;
    const char* failure = foreign_caller_call_methods(&object);
    EXPECT_EQ(failure, nullptr) << failure;
    // Entries are in slot order and joined the same way as received, so a slot that reached the
    // wrong member or passed arguments out of order shows as a mismatch.
    const QStringList perSlot = {
        "s:/agents|s:Olo.acs",                                           // 0 ShowAgent
        "m:ShowAboutDlg",                                                // 6
        "b:-1|b:0",                                                      // 10 ShowLanguageDlg
        "s:Hi|s:/agents|s:Olo.acs|s:{M}|l:150|l:100|l:65535|i:2|s:0101", // 11 ReadOut
        "s:Ex",                                                          // 12 ReadOutEx
        "m:ShowOptionsDlg",                                              // 13
        "m:StopSpeaking",                                                // 16
        "m:HideAgent",                                                   // 19
        "m:UnloadAgent",                                                 // 20
    };
    EXPECT_EQ(object.received.join('|').toStdString(), perSlot.join('|').toStdString());
}

} // namespace
} // namespace nv::test
