/*
 * Tests voice choice in EngineRegistry and the numbered view of it that SpeechEnumerator gives,
 * using FakeEngine modes with set languages, speakers and ids. The covered rules are which mode a
 * list of wanted ids chooses, the default when nothing matches, how ids are matched, what
 * out-of-range numbers give, and how stable a derived mode id is. LateEngine lists its modes only
 * after awaitModes is called, so the tests can show which lookups wait for such an engine and
 * which do not.
 */
#include "speech/EngineRegistry.h"
#include "speech/FakeEngine.h"
#include "speech/SpeechEnumerator.h"

#include "CaseName.h"

#include <gtest/gtest.h>

namespace nv::speech {
namespace {

// Peter's id is given without braces, while the lookups below also try braced and lowercase forms
// of it.
const char* const kPeterId = "5A6B4C3D-0E1F-4A2B-9C8D-7E6F5A4B3C2D";

// One fake engine holds two modes in this order: Peter (1033, pitch 50 to 400) at index 0 and Anna
// (1031) at index 1, which the enumerator numbers 1 and 2.
EngineRegistry registryWithFakes() {
    SpeechMode peter = FakeEngine::makeMode("TruVoice", 1033, "Peter", kPeterId);
    peter.minPitch = 50;
    peter.maxPitch = 400;
    SpeechMode anna = FakeEngine::makeMode("L&H TTS3000", 1031, "Anna");
    return EngineRegistry({std::make_shared<FakeEngine>(QList<SpeechMode>{peter, anna})});
}

// The one voice choice: the first wanted id that is installed (the caller's, then a
// character's own), else the default; what a channel spoke is what a program reports.
TEST(EngineRegistryChoice, TakesTheFirstInstalledWantedIdElseTheDefault) {
    // An empty id, an id that is not installed, and "Peter" (a speaker name, not an id) are all
    // skipped; a pair with nothing usable falls to the default.
    const EngineRegistry registry = registryWithFakes();
    const QString anna = registry.modes().at(1).bracedModeId();
    const QString missing = QStringLiteral("{00000000-0000-0000-0000-000000000001}");
    const struct {
        QString first, second;
        const char* chosen;
    } cases[] = {
        {anna, QString::fromLatin1(kPeterId), "Anna"},
        {QString(), anna, "Anna"},
        {missing, anna, "Anna"},
        {QStringLiteral("Peter"), anna, "Anna"},
        {missing, QString(), "Peter"}, // the default: US English
        {QString(), QString(), "Peter"},
    };
    for (const auto& c : cases) {
        // chooseMode takes the ids in order, the caller's first.
        const auto chosen = registry.chooseMode({c.first, c.second});
        ASSERT_TRUE(chosen.has_value());
        EXPECT_EQ(chosen->speaker, c.chosen) << c.first.toStdString() << c.second.toStdString();
    }
}

TEST(SpeechEnumerator, ListsModesFromOne) {
    EngineRegistry registry = registryWithFakes();
    SpeechEnumerator e(registry);
    // The enumerator numbers modes from 1, so index 1 is Peter, the first mode of the registry.
    ASSERT_EQ(e.count(), 2);
    EXPECT_EQ(e.productName(1), "TruVoice");
    EXPECT_EQ(e.speaker(1), "Peter");
    EXPECT_EQ(e.language(1), 1033);
    EXPECT_EQ(e.modeId(1), kPeterId);
    EXPECT_EQ(e.productName(2), "L&H TTS3000");
    EXPECT_EQ(e.language(2), 1031);

    // select picks the mode whose ranges the pitch and volume getters report; 65535 is reported
    // here without registryWithFakes setting a volume.
    e.select(1);
    EXPECT_EQ(e.minPitch(), 50);
    EXPECT_EQ(e.maxPitch(), 400);
    EXPECT_EQ(e.maxVolume(), 65535);
}

TEST(SpeechEnumerator, NumbersOutOfRangeGiveEmptyAnswers) {
    EngineRegistry registry = registryWithFakes();
    SpeechEnumerator e(registry);
    // 0 and 3 sit just outside the two numbers, and -1 and 1 << 30 are far outside; each gives an
    // empty string or zero.
    for (std::int32_t i : {0, -1, 3, 1 << 30}) {
        EXPECT_EQ(e.productName(i), "") << i;
        EXPECT_EQ(e.speaker(i), "") << i;
        EXPECT_EQ(e.modeId(i), "") << i;
        EXPECT_EQ(e.language(i), 0) << i;
        // Selecting 1 first makes the reset to 0 by the bad number visible.
        e.select(1);
        e.select(i); // the import selects engine 0 when nothing matched
        EXPECT_EQ(e.selected(), 0);
        EXPECT_EQ(e.maxPitch(), 0) << i;
    }
}

TEST(SpeechEnumerator, NoEnginesIsValid) {
    EngineRegistry registry(std::vector<std::shared_ptr<SpeechEngine>>{});
    SpeechEnumerator e(registry);
    EXPECT_EQ(e.count(), 0);
    // With no engines there is no mode to fall back to, so even an empty id resolves to nothing.
    EXPECT_FALSE(registry.resolveMode(u"").has_value());
}

// The voice every program speaks with when none is chosen.
TEST(EngineRegistryDefault, USEnglishElseAnyEnglishElseTheFirst) {
    const struct {
        QList<std::int32_t> languages;
        const char* speaker; // speakers are named by their place: "v0", "v1", ...
    } cases[] = {
        {{1031, 2057, 1033}, "v2"}, // US English before British English before it
        {{1031, 2057, 3081}, "v1"}, // else the first English
        {{1031, 1036}, "v0"},       // else the first voice
    };
    for (const auto& c : cases) {
        QList<SpeechMode> modes;
        for (qsizetype i = 0; i < c.languages.size(); ++i)
            modes << FakeEngine::makeMode("Fake", c.languages[i], QStringLiteral("v%1").arg(i));
        EngineRegistry registry({std::make_shared<FakeEngine>(modes)});
        const auto chosen = registry.defaultMode();
        ASSERT_TRUE(chosen.has_value());
        EXPECT_EQ(chosen->speaker, c.speaker);
        // resolveMode falls back to defaultMode, so an unknown id gives the same speaker as the
        // default.
        EXPECT_EQ(registry.resolveMode(u"{00000000-0000-0000-0000-000000000000}")->speaker,
                  c.speaker)
            << "an unknown id falls back to the same voice";
    }
}

struct IdCase {
    const char* id;
    const char* speaker; // the mode the id resolves to
    friend void PrintTo(const IdCase& c, std::ostream* os) { *os << '"' << c.id << '"'; }
};

class ResolveMode : public testing::TestWithParam<IdCase> {};

// Matching ignores letter case and accepts an id with or without braces, and anything not found
// resolves to Peter as the default.
TEST_P(ResolveMode, FindsOrFallsBack) {
    EngineRegistry registry = registryWithFakes();
    auto mode = registry.resolveMode(QString::fromLatin1(GetParam().id));
    ASSERT_TRUE(mode.has_value());
    EXPECT_EQ(mode->speaker, GetParam().speaker);
}

INSTANTIATE_TEST_SUITE_P(Ids, ResolveMode,
                         testing::Values(IdCase{"{5A6B4C3D-0E1F-4A2B-9C8D-7E6F5A4B3C2D}", "Peter"},
                                         IdCase{"{5a6b4c3d-0e1f-4a2b-9c8d-7e6f5a4b3c2d}", "Peter"},
                                         IdCase{"5A6B4C3D-0E1F-4A2B-9C8D-7E6F5A4B3C2D", "Peter"},
                                         // Unknown, empty or garbage: the first US English mode.
                                         IdCase{"{00000000-0000-0000-0000-000000000001}", "Peter"},
                                         IdCase{"", "Peter"}, IdCase{"{not a guid}", "Peter"}),
                         [](const auto& info) {
                             return nv::test::caseName(info.index, info.param.id);
                         });

TEST(ResolveMode, FindsEveryModeByItsBracedId) {
    EngineRegistry registry = registryWithFakes();
    for (const SpeechMode& m : registry.modes()) {
        // Unlike resolveMode, findMode gives no mode for an unknown id; here each braced id, in
        // lowercase, must find its own mode.
        auto found = registry.findMode(m.bracedModeId().toLower());
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->speaker, m.speaker);
    }
}

// The id depends only on the engine name and the voice name, so the same pair always yields the
// same id and another engine a different one.
TEST(ModeId, IsDerivedTheSameEveryTime) {
    EXPECT_EQ(deriveModeId(u"espeak", u"gmw/en-US"), deriveModeId(u"espeak", u"gmw/en-US"));
    EXPECT_NE(deriveModeId(u"espeak", u"gmw/en-US"), deriveModeId(u"flite", u"gmw/en-US"));
    // Pinned: stored settings hold this id; it must not change between releases.
    SpeechMode kal;
    kal.modeId = deriveModeId(u"flite", u"kal");
    EXPECT_EQ(kal.bracedModeId(), "{A9FD3683-BE12-55C5-A19D-01DD42CEE5C3}");
}

// An engine that, like a server's, lists its modes in the background: they appear once
// somebody waits for them.
class LateEngine : public FakeEngine {
public:
    using FakeEngine::FakeEngine;
    QList<SpeechMode> modes() const override {
        return listed_ ? FakeEngine::modes() : QList<SpeechMode>{};
    }
    void awaitModes(std::chrono::steady_clock::time_point deadline) override {
        // The registry must pass a deadline that is still ahead of now.
        EXPECT_GT(deadline, std::chrono::steady_clock::now());
        ++awaited;
        listed_ = true;
    }
    bool modesMayFollow() const override { return true; }
    int awaited = 0;

private:
    bool listed_ = false;
};

class LateListing : public testing::Test {
protected:
    SpeechMode peter = FakeEngine::makeMode("TruVoice", 1033, "Peter", kPeterId);
    SpeechMode late = FakeEngine::makeMode("Speech Dispatcher (m)", 1033, "Late");
    std::shared_ptr<LateEngine> server = std::make_shared<LateEngine>(QList<SpeechMode>{late});
    // Peter's engine answers at once and the server engine only after a wait; both are in one
    // registry.
    EngineRegistry registry{{std::make_shared<FakeEngine>(QList<SpeechMode>{peter}), server}};
};

// Peter's id is found among the modes already listed, the default is Peter, and text that is not
// an id cannot become one later, so none of these waits.
TEST_F(LateListing, AKnownIdOrTheDefaultCostsNoWait) {
    EXPECT_EQ(registry.findMode(peter.bracedModeId())->speaker, "Peter");
    EXPECT_EQ(registry.resolveMode(u"")->speaker, "Peter");
    EXPECT_FALSE(registry.findMode(u"{not a guid}").has_value());
    EXPECT_EQ(server->awaited, 0);
}

TEST_F(LateListing, AnIdNotYetListedIsWaitedFor) {
    // A stored voice of the server must not be taken for one that is not installed.
    const auto found = registry.findMode(late.bracedModeId());
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->speaker, "Late");
    EXPECT_EQ(server->awaited, 1);
    EXPECT_EQ(registry.engineFor(*found), server);
}

TEST_F(LateListing, TheCompleteListWaitsForIt) {
    SpeechEnumerator e(registry);
    // Counting the modes waits for the server, so its mode is added as number 2.
    ASSERT_EQ(e.count(), 2);
    EXPECT_EQ(e.speaker(2), "Late");
}

// With no other modes there is no default to give without waiting, so the server is awaited and
// its German voice becomes the default as the first voice.
TEST(LateListingAlone, TheDefaultWaitsWhenNothingElseIsThere) {
    auto server = std::make_shared<LateEngine>(
        QList<SpeechMode>{FakeEngine::makeMode("Speech Dispatcher (m)", 1031, "Late")});
    EngineRegistry registry{{server}};
    ASSERT_TRUE(registry.resolveMode(u"").has_value());
    EXPECT_EQ(registry.resolveMode(u"")->speaker, "Late");
}

} // namespace
} // namespace nv::speech
