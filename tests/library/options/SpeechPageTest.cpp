// The speech page: the driver, language and voice lists, the preselection of the stored
// voice and where the sliders go.
#include "OptionsTestSupport.h"

namespace {

using nv::options::frmOptions;
using nv::speech::FakeEngine;

using SpeechPageTest = OptionsTest;

// Range holds what a test checks of one slider, so that a single EXPECT_EQ compares both bounds,
// the position and the enabled state; the defaulted == compares all four fields.
struct Range {
    int minimum, maximum, value;
    bool enabled;
    bool operator==(const Range&) const = default;
};
// gtest prints a Range this way when a comparison fails, e.g. "50..399 at 224"; " (disabled)" is
// appended only for a disabled slider.
std::ostream& operator<<(std::ostream& out, const Range& r) {
    return out << r.minimum << ".." << r.maximum << " at " << r.value
               << (r.enabled ? "" : " (disabled)");
}
Range rangeOf(const QSlider* s) {
    return {s->minimum(), s->maximum(), s->value(), s->isEnabled()};
}

TEST_F(SpeechPageTest, ListsAreFilledOnceEachInAlphabeticalOrder) {
    auto zoe = FakeEngine::makeMode("TruVoice", 1033, "zoe");
    setModes({peter, hans, mary, zoe});
    frmOptions& f = open();
    // The TruVoice driver has two modes but is listed once, and the driver list is sorted; no
    // driver is chosen yet, so currentIndex is -1.
    EXPECT_EQ(entries(f.speechPage().cboSpeechDriver()), QStringList({"L&H TTS3000", "TruVoice"}));
    EXPECT_EQ(f.speechPage().cboSpeechDriver()->currentIndex(), -1);
    choose(f.speechPage().cboSpeechDriver(), "TruVoice");
    EXPECT_EQ(entries(f.speechPage().cboSpeechLanguage()), QStringList{"English"});
    choose(f.speechPage().cboSpeechLanguage(), "English");
    // Two modes of one engine in one language: two voices under one driver and language.
    EXPECT_EQ(entries(f.speechPage().cboSpeechVoice()), QStringList({"Mary", "Peter", "zoe"}));
    // The table behind the lists keeps one row per mode, four here, even though each combo box
    // shows a driver or language only once.
    EXPECT_EQ(f.speechPage().voiceTable().count(), 4);
}

// Languages sort as people read them: accented initials among their letters.
TEST_F(SpeechPageTest, LanguagesSortAsPeopleReadThem) {
    setModes({FakeEngine::makeMode("eSpeak", 1055, "a"), FakeEngine::makeMode("eSpeak", 1039, "b"),
              FakeEngine::makeMode("eSpeak", 1029, "c"), FakeEngine::makeMode("eSpeak", 1033, "d"),
              FakeEngine::makeMode("eSpeak", 1031, "e")});
    frmOptions& f = open();
    choose(f.speechPage().cboSpeechDriver(), "eSpeak");
    const QStringList languages = entries(f.speechPage().cboSpeechLanguage());
    // There are five modes in five distinct languages, so five entries. The checks look at the
    // first, fourth and last places, which shows that accented initials are placed among their
    // base letters and not after all unaccented ones.
    ASSERT_EQ(languages.size(), 5);
    EXPECT_TRUE(languages.first().startsWith(QString::fromUtf16(u"\u010de")))
        << languages.join(' ').toStdString();
    EXPECT_EQ(languages.last(), QString::fromUtf16(u"T\u00fcrk\u00e7e"));
    EXPECT_EQ(languages[3], QString::fromUtf16(u"\u00edslenska"));
}

TEST_F(SpeechPageTest, TheFirstVoiceTakesStoredPositionsOrDefaults) {
    const struct {
        const char* name;
        const char *volume, *pitch, *speed;
        Range expectedVolume, expectedPitch, expectedSpeed;
    } cases[] = {
        {"nothing stored: volume at the top, pitch and speed in the middle",
         nullptr,
         nullptr,
         nullptr,
         {0, 65534, 65534, true},
         {50, 399, 224, true},
         {80, 450, 265, true}},
        {"stored positions",
         "1000",
         "100",
         "200",
         {0, 65534, 1000, true},
         {50, 399, 100, true},
         {80, 450, 200, true}},
        {"stored positions outside the range are clamped",
         "70000",
         "10",
         "999",
         {0, 65534, 65534, true},
         {50, 399, 50, true},
         {80, 450, 450, true}},
    };
    // Each case runs the fixture's SetUp and TearDown itself to get a fresh store and fresh modes.
    // gtest still runs them once around the whole test, so both must bear being called again.
    for (const auto& c : cases) {
        SetUp();
        // Each engine maximum is one past the slider's top: maxPitch 400 gives a pitch slider of
        // 50..399, and maxSpeed 451 gives a speed slider of 80..450. With nothing stored, pitch
        // goes to (50+399)/2 = 224 and speed to (80+450)/2 = 265, while volume goes to its top,
        // 65534.
        peter.minPitch = 50;
        peter.maxPitch = 400;
        peter.minVolume = 0;
        peter.maxVolume = 65535;
        peter.minSpeed = 80;
        peter.maxSpeed = 451;
        setModes({peter});
        storeComplete();
        // The three positions are stored together or not at all. Out-of-range values are clamped
        // to the nearest end: 70000 becomes 65534, 10 becomes 50 and 999 becomes 450.
        if (c.volume) {
            store("VoiceVolume", c.volume);
            store("VoicePitch", c.pitch);
            store("VoiceSpeed", c.speed);
        }
        frmOptions& f = open();
        EXPECT_EQ(f.speechPage().cboSpeechVoice()->currentText(), "Peter") << c.name;
        EXPECT_EQ(rangeOf(f.speechPage().slVolume()), c.expectedVolume) << c.name;
        EXPECT_EQ(rangeOf(f.speechPage().slPitch()), c.expectedPitch) << c.name;
        EXPECT_EQ(rangeOf(f.speechPage().slSpeed()), c.expectedSpeed) << c.name;
        TearDown();
    }
}

TEST_F(SpeechPageTest, ALaterVoiceKeepsEachSliderAtItsRelativePlace) {
    // Speed 25 lies a quarter of the way along Peter's 0..100. The same quarter of Mary's 50..450
    // is 50 + 400/4 = 150, the value checked after switching.
    peter.minSpeed = 0;
    peter.maxSpeed = 101; // 0..100
    mary.minSpeed = 50;
    mary.maxSpeed = 451;                 // 50..450
    mary.minPitch = mary.maxPitch = 100; // zero width after "minus 1": 100..100
    setModes({peter, mary});
    storeComplete();
    store("VoiceSpeed", "80"); // used for the first voice only
    frmOptions& f = open();
    f.speechPage().slSpeed()->setValue(25); // a quarter
    // Pitch is put at Peter's minimum; Mary's single-value range can only hold 100.
    f.speechPage().slPitch()->setValue(f.speechPage().slPitch()->minimum());
    choose(f.speechPage().cboSpeechVoice(), "Mary");
    EXPECT_EQ(rangeOf(f.speechPage().slSpeed()), (Range{50, 450, 150, true}));
    EXPECT_EQ(rangeOf(f.speechPage().slPitch()), (Range{100, 100, 100, true}));
    // Back from the zero-width pitch range: its middle, not a division by zero.
    choose(f.speechPage().cboSpeechVoice(), "Peter");
    EXPECT_EQ(rangeOf(f.speechPage().slSpeed()), (Range{0, 100, 25, true}));
    EXPECT_EQ(f.speechPage().slPitch()->value(), 224);
}

TEST_F(SpeechPageTest, AStoredVoiceIsPreselectedOnlyWhenEveryPartIsThere) {
    auto dashed = FakeEngine::makeMode("TruVoice", 1033, "Anna - soft");
    setModes({peter, hans, dashed});
    // A stored voice has four parts joined by " - ": driver, language, speaker and braced mode id.
    // Only a full match selects all three lists. A known driver with an unknown language selects
    // the driver alone, and any other shape selects nothing.
    const struct {
        const char* name;
        QString voice;
        QString driver, language, voice3;
    } cases[] = {
        {"installed voice", voiceOf(peter, "English"), "TruVoice", "English", "Peter"},
        {"missing language", "TruVoice - Français - Peter - {X}", "TruVoice", "", ""},
        {"missing driver", "Nobody - English - Peter - {X}", "", "", ""},
        {"a speaker with the separator splits into five parts", voiceOf(dashed, "English"), "", "",
         ""},
        {"three parts", "TruVoice - English - Peter", "", "", ""},
    };
    for (const auto& c : cases) {
        SetUp();
        setModes({peter, hans, dashed});
        storeComplete();
        store("Voice", c.voice);
        frmOptions& f = open();
        EXPECT_EQ(f.speechPage().cboSpeechDriver()->currentText(), c.driver) << c.name;
        EXPECT_EQ(f.speechPage().cboSpeechLanguage()->currentText(), c.language) << c.name;
        EXPECT_EQ(f.speechPage().cboSpeechVoice()->currentText(), c.voice3) << c.name;
        // The volume slider is enabled exactly when a voice ends up selected.
        EXPECT_EQ(f.speechPage().slVolume()->isEnabled(), !c.voice3.isEmpty()) << c.name;
        TearDown();
    }
}

TEST_F(SpeechPageTest, ChoosingADriverOrLanguageEmptiesTheListsAfterIt) {
    storeComplete();
    store("Voice", voiceOf(peter, "English"));
    frmOptions& f = open();
    ASSERT_TRUE(f.speechPage().slPitch()->isEnabled());
    // Picking another driver refills the language list with that driver's languages but chooses
    // none of them. The voice list therefore empties, and the sliders, which need a voice, are
    // disabled.
    choose(f.speechPage().cboSpeechDriver(), "L&H TTS3000");
    EXPECT_EQ(entries(f.speechPage().cboSpeechLanguage()), QStringList{"Deutsch"});
    EXPECT_EQ(f.speechPage().cboSpeechLanguage()->currentIndex(), -1);
    EXPECT_TRUE(entries(f.speechPage().cboSpeechVoice()).isEmpty());
    for (const QSlider* s :
         {f.speechPage().slVolume(), f.speechPage().slPitch(), f.speechPage().slSpeed()})
        EXPECT_FALSE(s->isEnabled());
}

TEST_F(SpeechPageTest, NoSpeechModesLeaveTheListsEmpty) {
    // With no modes at all, nothing is listed and the sliders stay disabled, even though the
    // stored settings are complete.
    setModes({});
    storeComplete();
    frmOptions& f = open();
    EXPECT_EQ(f.speechPage().cboSpeechDriver()->count(), 0);
    EXPECT_FALSE(f.speechPage().slVolume()->isEnabled());
}

} // namespace
