/*
 * Tests the object's properties against the settings store, which ObjectTest points at a fresh
 * temporary folder for each test. kProperties drives two round-trip tests: one calls the function
 * table's let and get slots directly through slotFunction, getBySlot and letBySlot, the other goes
 * through Invoke. The remaining tests cover sharing between objects, how stored text is parsed
 * into numbers, long texts, creating the key, a store that cannot be written, and the language
 * base kept in the calling thread's library context.
 */
#include "ObjectTestSupport.h"
#include <narravox/version.h>

#include "object/Narravox.h"
#include "settings/LibraryContext.h"

#include <QDir>

namespace nv::test {
namespace {

// Every let/get pair of the interface, by slot index.
struct PropertySlots {
    const char* property;
    // Member numbers counted from the interface's first member; NARRAVOX_VTABLE_INDEX turns them
    // into table positions.
    int let, get;
    VARTYPE type;
    const char* valueName; // stored under this name; nullptr: held by the object only
    // Text given to the let slot and expected back; letBySlot parses the numeric samples.
    const char16_t* sample;
    // Used by the Invoke test in place of the slot numbers.
    DISPID id;
};

// Entries with a null valueName are checked only by reading them back from the object, not in the
// store.
const PropertySlots kProperties[] = {
    {"AgentPath", 1, 7, VT_BSTR, "AgentPath", u"/home/me/agents", DISPID_Narravox_AgentPath},
    {"Brackets", 2, 8, VT_BSTR, "Brackets", u"1010", DISPID_Narravox_Brackets},
    {"Language", 3, 9, VT_I2, "Lang", u"2000", DISPID_Narravox_Language},
    {"RepeatText", 4, 14, VT_I2, "RepeatText", u"0", DISPID_Narravox_RepeatText},
    {"SelectedAgentFile", 5, 15, VT_BSTR, "SelAgentFile", u"Merlin.acs",
     DISPID_Narravox_SelectedAgentFile},
    {"TestText", 17, 18, VT_BSTR, "TestText", u"Grüße, 世界 - tab\there", DISPID_Narravox_TestText},
    {"Voice", 22, 23, VT_BSTR, "Voice",
     u"espeak-ng - English - Anna - {0A1B2C3D-0000-4000-8000-00000000000A}", DISPID_Narravox_Voice},
    {"VoicePitch", 24, 27, VT_I4, "VoicePitch", u"-200000", DISPID_Narravox_VoicePitch},
    {"VoiceSpeed", 25, 28, VT_I4, "VoiceSpeed", u"150", DISPID_Narravox_VoiceSpeed},
    {"VoiceVolume", 26, 29, VT_I4, "VoiceVolume", u"65535", DISPID_Narravox_VoiceVolume},
    {"WrapperAdditionalText", 30, 31, VT_BSTR, nullptr, u"free text",
     DISPID_Narravox_WrapperAdditionalText},
    {"WrapperCopyright", 32, 33, VT_BSTR, nullptr, u"(c) me", DISPID_Narravox_WrapperCopyright},
    {"WrapperHomepage", 34, 35, VT_BSTR, nullptr, u"https://example.org",
     DISPID_Narravox_WrapperHomepage},
    {"WrapperName", 36, 37, VT_BSTR, nullptr, u"Editor", DISPID_Narravox_WrapperName},
    {"WrapperVersion", 38, 39, VT_BSTR, nullptr, u"1.0", DISPID_Narravox_WrapperVersion},
};

using Fn = HRESULT (*)(void* self, void* value);
// Reads the table pointer from the object's first word. Every slot is called as taking one pointer
// after self, which matches the let and get members listed here.
Fn slotFunction(void* object, int slot) {
    return reinterpret_cast<Fn>((*reinterpret_cast<void***>(object))[NARRAVOX_VTABLE_INDEX(slot)]);
}

// Calls a get slot and gives its result as text.
QString getBySlot(void* object, int slot, VARTYPE type, HRESULT* hr) {
    if (type == VT_BSTR) {
        nv::com::Bstr result;
        *hr = slotFunction(object, slot)(object, result.out());
        return result.toQString();
    }
    if (type == VT_I2) {
        // Starts at 7, not 0 or -1, so a get that answers S_OK without writing cannot pass for the
        // -1 default; the LONG below does the same.
        SHORT result = 7;
        *hr = slotFunction(object, slot)(object, &result);
        return QString::number(result);
    }
    LONG result = 7;
    *hr = slotFunction(object, slot)(object, &result);
    return QString::number(result);
}

HRESULT letBySlot(void* object, int slot, VARTYPE type, const QString& text) {
    if (type == VT_BSTR) {
        nv::com::Bstr value(text);
        return slotFunction(object, slot)(object, value.ref());
    }
    if (type == VT_I2) {
        // Text that is no number becomes 0; all the samples fit the width.
        SHORT value = static_cast<SHORT>(text.toInt());
        return slotFunction(object, slot)(object, &value);
    }
    LONG value = text.toInt();
    return slotFunction(object, slot)(object, &value);
}

using Settings = ObjectTest;

TEST_F(Settings, EverySlotReadsItsDefaultThenWhatWasSet) {
    auto object = create();
    for (const PropertySlots& p : kProperties) {
        SCOPED_TRACE(p.property);
        HRESULT hr = E_FAIL;
        // With nothing stored, a text property reads as empty and a number as -1.
        const QString unset = p.type == VT_BSTR ? "" : "-1";
        EXPECT_EQ(getBySlot(object.get(), p.get, p.type, &hr), unset);
        EXPECT_EQ(hr, S_OK);

        const QString sample = QString::fromUtf16(p.sample);
        ASSERT_EQ(letBySlot(object.get(), p.let, p.type, sample), S_OK);
        EXPECT_EQ(getBySlot(object.get(), p.get, p.type, &hr), sample);
        EXPECT_EQ(hr, S_OK);
        if (p.valueName) {
            EXPECT_EQ(stored(p.valueName), sample) << "stored as its text, nothing added or lost";
        }
    }
    HRESULT hr = E_FAIL;
    // Slot 21 is the read-only Version, which has no let slot to pair with in the table.
    EXPECT_EQ(getBySlot(object.get(), 21, VT_BSTR, &hr), QString(NARRAVOX_VERSION_TEXT));
}

// The same through IDispatch: every value goes in as text and is converted to the
// property's type, and comes back in that type.
TEST_F(Settings, EveryPropertyReadsItsDefaultThenWhatWasSetByInvoke) {
    auto object = create();
    auto invoke = [&](DISPID id, WORD flags, VARIANT* argument, VARIANT* result) {
        DISPID put = DISPID_PROPERTYPUT;
        // A property put must name its one argument DISPID_PROPERTYPUT; a get passes no arguments.
        DISPPARAMS params{argument, argument ? &put : nullptr, argument ? 1u : 0u,
                          argument ? 1u : 0u};
        return object->Invoke(id, IID_NULL, 0, flags, &params, result, nullptr, nullptr);
    };
    auto getText = [&](const PropertySlots& p) {
        VARIANT result{}, text{};
        EXPECT_EQ(invoke(p.id, DISPATCH_PROPERTYGET, nullptr, &result), S_OK);
        EXPECT_EQ(result.vt, p.type);
        // Numbers are converted to text so one comparison serves all types. result.vt is checked
        // first, so a number that came back as text still fails.
        VariantChangeType(&text, &result, 0, VT_BSTR);
        const QString value = nv::com::fromBstr(text.bstrVal);
        VariantClear(&result);
        VariantClear(&text);
        return value;
    };
    for (const PropertySlots& p : kProperties) {
        SCOPED_TRACE(p.property);
        EXPECT_EQ(getText(p), p.type == VT_BSTR ? "" : "-1");
        VARIANT value{};
        // Always sent as text, so for VT_I2 and VT_I4 properties Invoke has to convert it, for
        // example "2000" into a SHORT.
        value.vt = VT_BSTR;
        value.bstrVal = SysAllocString(p.sample);
        EXPECT_EQ(invoke(p.id, DISPATCH_PROPERTYPUT, &value, nullptr), S_OK);
        VariantClear(&value);
        EXPECT_EQ(getText(p), QString::fromUtf16(p.sample));
    }
}

TEST_F(Settings, AValueSetThroughOneObjectIsSeenAtOnceByAnother) {
    auto writer = create();
    auto reader = create();
    LONG speed = 180;
    ASSERT_EQ(writer->put_VoiceSpeed(&speed), S_OK);
    LONG seen = 0;
    ASSERT_EQ(reader->get_VoiceSpeed(&seen), S_OK);
    EXPECT_EQ(seen, 180);
    store("VoiceSpeed", "90"); // changed behind the objects' backs: nothing is cached
    ASSERT_EQ(reader->get_VoiceSpeed(&seen), S_OK);
    EXPECT_EQ(seen, 90);
}

TEST_F(Settings, StoredTextsThatAreNoNumbersOfTheWidthFailTheGet) {
    struct Case {
        const char* valueName;
        const char* text;
        int getSlot;
        VARTYPE type;
        HRESULT hr;
        const char* value;
    };
    // All cases share one object, and each store replaces the last value. A VT_I2 holds
    // -32768..32767, so "40000" and "32768" overflow, and "3000000000" is past the VT_I4 maximum
    // of 2147483647. Spaces around a number are accepted, "1.5" rounds to 2, and empty text is a
    // type mismatch.
    const Case cases[] = {
        {"Lang", "abc", 9, VT_I2, VB_E_TYPEMISMATCH, nullptr},
        {"Lang", "", 9, VT_I2, VB_E_TYPEMISMATCH, nullptr},
        {"Lang", "40000", 9, VT_I2, VB_E_OVERFLOW, nullptr},
        {"RepeatText", "32768", 14, VT_I2, VB_E_OVERFLOW, nullptr},
        {"RepeatText", " 3 ", 14, VT_I2, S_OK, "3"},
        {"VoiceSpeed", "40000", 28, VT_I4, S_OK, "40000"},
        {"VoiceSpeed", "3000000000", 28, VT_I4, VB_E_OVERFLOW, nullptr},
        {"VoicePitch", "1.5", 27, VT_I4, S_OK, "2"},
        {"VoiceVolume", "loud", 29, VT_I4, VB_E_TYPEMISMATCH, nullptr},
    };
    auto object = create();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.valueName) + "=" + c.text);
        store(c.valueName, c.text);
        // When a case has no value, only the result code is checked.
        HRESULT hr = S_OK;
        const QString value = getBySlot(object.get(), c.getSlot, c.type, &hr);
        EXPECT_EQ(hr, c.hr);
        if (c.value) {
            EXPECT_EQ(value, QString(c.value));
        }
    }
}

TEST_F(Settings, TextsLongerThan254CharactersReadAsNotSet) {
    auto object = create();
    // 254 characters read back whole; 255 and 300 are kept whole in the store but read back as an
    // empty string.
    for (int length : {254, 255, 300}) {
        nv::com::Bstr text(QString(length, u'x'));
        ASSERT_EQ(object->put_TestText(text.ref()), S_OK);
        EXPECT_EQ(stored("TestText").size(), length) << "the whole text is stored";
        nv::com::Bstr back;
        ASSERT_EQ(object->get_TestText(back.out()), S_OK);
        EXPECT_EQ(back.length(), length <= 254 ? static_cast<UINT>(length) : 0u) << length;
    }
}

TEST_F(Settings, FirstWriteCreatesTheKeyWithItsParents) {
    // Null means the value or its key is absent, because stored() tells that apart from an empty
    // value; the same distinction lets the last check see that "" was written.
    EXPECT_TRUE(stored("Brackets").isNull());
    auto object = create();
    nv::com::Bstr mode(QStringLiteral("1111"));
    ASSERT_EQ(object->put_Brackets(mode.ref()), S_OK);
    EXPECT_EQ(stored("Brackets"), QString("1111"));
    nv::com::Bstr none;
    ASSERT_EQ(object->put_Brackets(none.ref()), S_OK) << "a null string stores \"\"";
    EXPECT_EQ(stored("Brackets"), QString(""));
}

TEST_F(Settings, VersionNeedsNoRegistry) {
    auto object = create();
    // A store that cannot be read or written at all.
    qputenv("XDG_CONFIG_HOME", "/proc/no-such-dir");
    nv::com::Bstr version;
    // The variable is not put back here; the next test's SetUp sets it again.
    ASSERT_EQ(object->get_Version(version.out()), S_OK);
    EXPECT_EQ(version.toQString(), QString(NARRAVOX_VERSION_TEXT));
}

TEST_F(Settings, AFailedWriteIsReportedAndKeepsTheOldValue) {
    auto object = create();
    LONG speed = 120;
    ASSERT_EQ(object->put_VoiceSpeed(&speed), S_OK);
    const QByteArray home = qgetenv("XDG_CONFIG_HOME");
    // Points the store at a folder that cannot be created, so the put below fails.
    qputenv("XDG_CONFIG_HOME", "/proc/no-such-dir");
    speed = 200;
    EXPECT_TRUE(FAILED(object->put_VoiceSpeed(&speed)));
    // Restored before reading, so the get sees the real store and shows that 120 survived.
    qputenv("XDG_CONFIG_HOME", home);
    LONG back = 0;
    ASSERT_EQ(object->get_VoiceSpeed(&back), S_OK);
    EXPECT_EQ(back, 120);
}

// The language base lives in the calling thread's library context; the core's private
// object shows it (the copy inside the loaded library has a context of its own).
TEST_F(Settings, LanguageSetsTheCurrentLanguageBase) {
    auto& context = nv::settings::LibraryContext::current();
    // The core's own object rather than one made through the loaded library, so it shares this
    // thread's context.
    auto settings = nv::object::Narravox::create();
    // Set to a value the get must overwrite, so the reset to -1 is visible.
    context.languageBase = 1000;
    SHORT language = 0;
    ASSERT_EQ(settings->get_Language(&language), S_OK);
    EXPECT_EQ(language, -1);
    EXPECT_EQ(context.languageBase, -1) << "also when nothing is stored";

    SHORT german = 2000;
    ASSERT_EQ(settings->put_Language(&german), S_OK);
    EXPECT_EQ(context.languageBase, 2000);
    EXPECT_EQ(stored("Lang"), QString("2000"));

    store("Lang", "1000");
    ASSERT_EQ(settings->get_Language(&language), S_OK);
    EXPECT_EQ(context.languageBase, 1000);

    store("Lang", "German");
    EXPECT_EQ(settings->get_Language(&language), VB_E_TYPEMISMATCH);
    EXPECT_EQ(context.languageBase, 1000) << "a failed read changes nothing";
}

} // namespace
} // namespace nv::test
