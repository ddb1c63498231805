/*
 * Drives the object's IDispatch side as a late-bound client would. It covers name lookup, property
 * puts and gets, method calls, refused arguments with their positions, and run-time errors
 * returned through EXCEPINFO. Call builds the DISPPARAMS that Invoke expects, with arguments last
 * first and DISPID_PROPERTYPUT named for puts. It owns every VARIANT and exception string, so each
 * case cleans up when it leaves scope. Tests on the created object check real behaviour. Tests on
 * RecordingObject check only how the dispatch layer turns arguments, missing values and references
 * into the calls it records.
 */
#include "ObjectTestSupport.h"
#include "RecordingObject.h"

#include <narravox/version.h>

#include <vector>

namespace nv::test {
namespace {

// Builds the arguments of one Invoke call (given in call order) and owns them.
class Call {
public:
    // Frees the argument variants, the result and any exception strings that a failing Invoke
    // filled in. SysFreeString does nothing with null, so strings left untouched are harmless.
    ~Call() {
        for (VARIANT& v : args_)
            VariantClear(&v);
        VariantClear(&result);
        SysFreeString(exception.bstrSource);
        SysFreeString(exception.bstrDescription);
    }
    Call& text(const QString& t) {
        // push inserts at the front, so the newest argument sits at index 0, which Invoke reads as
        // the last parameter given.
        VARIANT& v = push();
        v.vt = VT_BSTR;
        v.bstrVal = nv::com::toBstr(t);
        return *this;
    }
    Call& i2(SHORT n) {
        push().vt = VT_I2;
        // args_.front() is the variant that push just inserted.
        args_.front().iVal = n;
        return *this;
    }
    Call& i4(LONG n) {
        push().vt = VT_I4;
        args_.front().lVal = n;
        return *this;
    }
    Call& boolean(bool b) {
        push().vt = VT_BOOL;
        args_.front().boolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
        return *this;
    }
    Call& missing() {
        push().vt = VT_ERROR;
        // VT_ERROR holding DISP_E_PARAMNOTFOUND is the standard marker for an omitted optional
        // argument.
        args_.front().scode = DISP_E_PARAMNOTFOUND;
        return *this;
    }
    Call& byref(VARTYPE vt, void* p) {
        // The pointer is not owned: the variable must outlive invoke, and VariantClear leaves it
        // alone.
        push().vt = VT_BYREF | vt;
        args_.front().byref = p;
        return *this;
    }
    Call& referringToItself() {
        push().vt = VT_BYREF | VT_VARIANT;
        // The variant points at itself, a cycle that a dereferencing conversion must refuse.
        // Nothing may be pushed after it, because a later front insert moves the element and
        // leaves the pointer aimed at a different one.
        args_.front().pvarVal = &args_.front();
        return *this;
    }
    Call& named(std::vector<DISPID> ids) {
        // Named ids pair with the first entries of rgvarg, which are the arguments pushed last.
        named_ = std::move(ids);
        return *this;
    }

    HRESULT invoke(_Narravox* object, DISPID id, WORD flags) {
        // A put that has a value replaces any named ids with DISPID_PROPERTYPUT, which marks the
        // new value. A put with no arguments names nothing, which is the bad-count case.
        if ((flags & DISPATCH_PROPERTYPUT) && !args_.empty())
            named_ = {DISPID_PROPERTYPUT};
        // Passes null rather than an empty vector's data when no argument is named.
        DISPPARAMS params{args_.data(), named_.empty() ? nullptr : named_.data(),
                          static_cast<UINT>(args_.size()), static_cast<UINT>(named_.size())};
        return object->Invoke(id, IID_NULL, 0, flags, &params, &result, &exception, &argError);
    }

    VARIANT result{};
    EXCEPINFO exception{};
    // Preset to 99 so a test can tell whether Invoke wrote a position at all.
    UINT argError = 99;

private:
    // rgvarg holds the arguments last first.
    VARIANT& push() {
        // The insert may reallocate, so no reference from an earlier push is kept.
        args_.insert(args_.begin(), VARIANT{});
        return args_.front();
    }
    std::vector<VARIANT> args_;
    std::vector<DISPID> named_;
};

using Dispatch = ObjectTest;

// Each name must map, in any letter case, to its fixed DISPID. In a call with several names, the
// first is the member and the rest are its parameters. An unknown name gets DISPID_UNKNOWN and
// fails the whole call.
TEST_F(Dispatch, NamesMapToTheirIdsWithoutRegardToCase) {
    auto object = create();
    struct Case {
        const char16_t* name;
        DISPID id;
    };
    const Case cases[] = {
        {u"ShowAgent", 0x60030010},
        {u"agentpath", 0x6803000F},
        {u"BRACKETS", 0x6803000E},
        {u"Language", 0x6803000D},
        {u"RepeatText", 0x6803000C},
        {u"SelectedAgentFile", 0x6803000B},
        {u"ShowAboutDlg", -552},
        {u"ShowLanguageDlg", 0x60030012},
        {u"readout", 0x60030013},
        {u"ReadOutEx", 0x60030014},
        {u"ShowOptionsDlg", 0x60030016},
        {u"StopSpeaking", 0x60030017},
        {u"TestText", 0x6803000A},
        {u"HideAgent", 0x60030018},
        {u"UnloadAgent", 0x60030019},
        {u"Version", 0x68030009},
        {u"Voice", 0x68030008},
        {u"VoicePitch", 0x68030007},
        {u"VoiceSpeed", 0x68030006},
        {u"VoiceVolume", 0x68030005},
        {u"WrapperAdditionalText", 0x68030004},
        {u"WrapperCopyright", 0x68030003},
        {u"WrapperHomepage", 0x68030002},
        {u"WrapperName", 0x68030001},
        {u"WrapperVersion", 0x68030000},
    };
    for (const Case& c : cases) {
        OLECHAR* name = const_cast<OLECHAR*>(c.name);
        DISPID id = 0;
        EXPECT_EQ(object->GetIDsOfNames(IID_NULL, &name, 1, 0, &id), S_OK);
        EXPECT_EQ(id, c.id) << QString::fromUtf16(c.name).toStdString();
    }

    OLECHAR* names[] = {const_cast<OLECHAR*>(u"ReadOut"), const_cast<OLECHAR*>(u"mybrackets"),
                        const_cast<OLECHAR*>(u"Nonsense")};
    DISPID ids[3] = {};
    // The call fails because of the unknown name, yet the ids it did resolve are still filled in.
    EXPECT_EQ(object->GetIDsOfNames(IID_NULL, names, 3, 0, ids), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(ids[0], DISPID_Narravox_ReadOut);
    EXPECT_EQ(ids[1], 8) << "parameters are numbered from 0";
    EXPECT_EQ(ids[2], DISPID_UNKNOWN);
    EXPECT_EQ(object->GetIDsOfNames(IID_NULL, names + 2, 1, 0, ids), DISP_E_UNKNOWNNAME);
    // riid must be IID_NULL; any other interface id is refused.
    EXPECT_EQ(object->GetIDsOfNames(IID_IDispatch, names, 1, 0, ids), DISP_E_UNKNOWNINTERFACE);
}

// Each case puts one VARIANT type into a property and reads it back, and the result type shows the
// property's own type. For example, " 77 " put into VoiceSpeed returns as VT_I4 77, and a true
// boolean put into VoicePitch returns as -1.
TEST_F(Dispatch, PropertiesPutAndGetByIdWithCoercion) {
    auto object = create();
    // A by-reference put reads this variable during the put, so it must live across it.
    SHORT byRefLanguage = 1000;
    struct Case {
        DISPID id;
        std::function<void(Call&)> argument;
        VARTYPE resultType;
        const char* expected; // the get's result as text
    };
    const Case cases[] = {
        {DISPID_Narravox_VoiceSpeed, [](Call& c) { c.i4(150); }, VT_I4, "150"},
        {DISPID_Narravox_VoiceSpeed, [](Call& c) { c.i2(-3); }, VT_I4, "-3"},
        {DISPID_Narravox_VoiceSpeed, [](Call& c) { c.text(" 77 "); }, VT_I4, "77"},
        {DISPID_Narravox_VoicePitch, [](Call& c) { c.boolean(true); }, VT_I4, "-1"},
        {DISPID_Narravox_RepeatText, [](Call& c) { c.text("5"); }, VT_I2, "5"},
        {DISPID_Narravox_Language, [&](Call& c) { c.byref(VT_I2, &byRefLanguage); }, VT_I2, "1000"},
        {DISPID_Narravox_TestText, [](Call& c) { c.i4(42); }, VT_BSTR, "42"},
        {DISPID_Narravox_Brackets, [](Call& c) { c.text("0101"); }, VT_BSTR, "0101"},
        {DISPID_Narravox_WrapperName, [](Call& c) { c.text("Editor"); }, VT_BSTR, "Editor"},
    };
    for (const Case& c : cases) {
        Call put;
        c.argument(put);
        ASSERT_EQ(put.invoke(object.get(), c.id, DISPATCH_PROPERTYPUT), S_OK) << c.expected;
        Call get;
        // The read sets both the get and the method flags, which Invoke must accept for a
        // property.
        ASSERT_EQ(get.invoke(object.get(), c.id, DISPATCH_PROPERTYGET | DISPATCH_METHOD), S_OK);
        ASSERT_EQ(get.result.vt, c.resultType) << c.expected;
        VARIANT text{};
        // Converting every result to text lets each case compare against one string.
        ASSERT_EQ(VariantChangeType(&text, &get.result, 0, VT_BSTR), S_OK);
        EXPECT_EQ(nv::com::fromBstr(text.bstrVal), QString(c.expected));
        VariantClear(&text);
    }
    Call version;
    // Version is read-only and must equal the build's version text.
    ASSERT_EQ(version.invoke(object.get(), DISPID_Narravox_Version, DISPATCH_PROPERTYGET), S_OK);
    EXPECT_EQ(nv::com::fromBstr(version.result.bstrVal), QString(NARRAVOX_VERSION_TEXT));
}

// Each refused call must return its HRESULT and, where one argument is at fault, that argument's
// index in rgvarg. For example, 70000 overflows an Integer. In the last case, "x" is the fifth
// argument given, a Long parameter, but it sits first in rgvarg, so its position is 0.
TEST_F(Dispatch, BadArgumentsAreRefusedWithTheirPosition) {
    auto object = create();
    struct Case {
        const char* what;
        DISPID id;
        WORD flags;
        std::function<void(Call&)> arguments;
        HRESULT hr;
        UINT argError; // 99: not set
    };
    const Case cases[] = {
        {"70000 into an Integer", DISPID_Narravox_RepeatText, DISPATCH_PROPERTYPUT,
         [](Call& c) { c.i4(70000); }, DISP_E_OVERFLOW, 0},
        {"text into a Long", DISPID_Narravox_VoiceSpeed, DISPATCH_PROPERTYPUT,
         [](Call& c) { c.text("fast"); }, DISP_E_TYPEMISMATCH, 0},
        {"an object into a String", DISPID_Narravox_Voice, DISPATCH_PROPERTYPUT,
         [](Call& c) { c.byref(VT_UNKNOWN, nullptr); }, DISP_E_TYPEMISMATCH, 0},
        {"a variant referring to itself", DISPID_Narravox_VoiceSpeed, DISPATCH_PROPERTYPUT,
         [](Call& c) { c.referringToItself(); }, DISP_E_TYPEMISMATCH, 0},
        {"a put without a value", DISPID_Narravox_Voice, DISPATCH_PROPERTYPUT, [](Call&) {},
         DISP_E_BADPARAMCOUNT, 99},
        {"a put of a get-only property", DISPID_Narravox_Version, DISPATCH_PROPERTYPUT,
         [](Call& c) { c.text("3"); }, DISP_E_MEMBERNOTFOUND, 99},
        {"an unknown id", 12345, DISPATCH_METHOD, [](Call&) {}, DISP_E_MEMBERNOTFOUND, 99},
        {"too many arguments", DISPID_Narravox_ShowAgent, DISPATCH_METHOD,
         [](Call& c) { c.text("a").text("b").text("c"); }, DISP_E_BADPARAMCOUNT, 99},
        {"the required text missing", DISPID_Narravox_ReadOutEx, DISPATCH_METHOD,
         [](Call& c) { c.missing(); }, DISP_E_PARAMNOTOPTIONAL, 0},
        {"the required text not given", DISPID_Narravox_ReadOutEx, DISPATCH_METHOD, [](Call&) {},
         DISP_E_PARAMNOTOPTIONAL, 99},
        {"a named argument out of range", DISPID_Narravox_ShowLanguageDlg, DISPATCH_METHOD,
         [](Call& c) { c.boolean(true).named({5}); }, DISP_E_PARAMNOTFOUND, 0},
        {"a text where a Long goes", DISPID_Narravox_ReadOut, DISPATCH_METHOD,
         [](Call& c) { c.text("hi").missing().missing().missing().text("x"); }, DISP_E_TYPEMISMATCH,
         0},
    };
    for (const Case& c : cases) {
        Call call;
        c.arguments(call);
        EXPECT_EQ(call.invoke(object.get(), c.id, c.flags), c.hr) << c.what;
        EXPECT_EQ(call.argError, c.argError) << c.what;
    }
}

// RecordingObject lists one entry per parameter, which shows the values filled in for omitted or
// missing arguments. With "text only", the three Longs become -1 and the strings become empty. A
// named "True" for parameter 1 reaches the second boolean as -1, while the first keeps 0.
TEST(DispatchArguments, MissingOptionalArgumentsTakeTheirNotGivenValues) {
    struct Case {
        const char* what;
        DISPID id;
        std::function<void(Call&)> arguments;
        const char* received;
    };
    const Case cases[] = {
        {"none given", DISPID_Narravox_ShowAgent, [](Call&) {}, "s:|s:"},
        {"both missing", DISPID_Narravox_ShowLanguageDlg, [](Call& c) { c.missing().missing(); },
         "b:0|b:0"},
        {"named NoConvert", DISPID_Narravox_ShowLanguageDlg,
         [](Call& c) { c.text("True").named({1}); }, "b:0|b:-1"},
        {"text only", DISPID_Narravox_ReadOut, [](Call& c) { c.text("Hello"); },
         "s:Hello|s:|s:|s:|l:-1|l:-1|l:-1|i:-1|s:"},
        {"every argument, converted", DISPID_Narravox_ReadOut,
         [](Call& c) {
             // The text "150" and the Integer 50 both arrive as Longs, converted to the parameter
             // types.
             c.text("Hi").text("/agents").text("a.acs").text("{ID}").text("150").i2(50);
             c.i4(100).boolean(true).text("1111");
         },
         "s:Hi|s:/agents|s:a.acs|s:{ID}|l:150|l:50|l:100|i:-1|s:1111"},
    };
    for (const Case& c : cases) {
        RecordingObject object;
        Call call;
        c.arguments(call);
        EXPECT_EQ(call.invoke(&object, c.id, DISPATCH_METHOD), S_OK) << c.what;
        EXPECT_EQ(object.received.join('|'), QString(c.received)) << c.what;
    }
}

// Each method without arguments must reach only its own member, which is recorded once by name.
TEST(DispatchArguments, EachMethodIdReachesItsOwnMember) {
    const struct {
        DISPID id;
        const char* received;
    } cases[] = {
        {DISPID_Narravox_ShowAboutDlg, "m:ShowAboutDlg"},
        {DISPID_Narravox_ShowOptionsDlg, "m:ShowOptionsDlg"},
        {DISPID_Narravox_StopSpeaking, "m:StopSpeaking"},
        {DISPID_Narravox_HideAgent, "m:HideAgent"},
        {DISPID_Narravox_UnloadAgent, "m:UnloadAgent"},
    };
    for (const auto& c : cases) {
        RecordingObject object;
        Call call;
        EXPECT_EQ(call.invoke(&object, c.id, DISPATCH_METHOD), S_OK) << c.received;
        EXPECT_EQ(object.received.join('|').toStdString(), c.received);
    }
}

// A VT_BYREF argument whose type matches its parameter is passed on as the caller's pointer. The
// member's write of 9 to the repeat count therefore lands in the caller's SHORT.
TEST(DispatchArguments, ByReferenceArgumentsOfTheirOwnTypeReachTheMemberItself) {
    RecordingObject object;
    LONG speed = 120;
    SHORT repeat = 2;
    Call call;
    // Order: the text, three missing values, the speed as the fifth argument (the first Long), two
    // missing Longs, then the repeat count as the eighth.
    call.text("Hi").missing().missing().missing().byref(VT_I4, &speed).missing().missing();
    call.byref(VT_I2, &repeat);
    ASSERT_EQ(call.invoke(&object, DISPID_Narravox_ReadOut, DISPATCH_METHOD), S_OK);
    EXPECT_EQ(object.speedPointer, &speed);
    EXPECT_EQ(repeat, 9) << "the member's change reaches the caller's variable";

    // Of another type, the argument is converted into a copy; the caller's stays as it was.
    RecordingObject other;
    // An Integer by reference for a Long parameter is converted into a copy holding 80, so the
    // member's pointer differs from the caller's.
    SHORT speedAsInteger = 80;
    Call converted;
    converted.text("Hi").missing().missing().missing().byref(VT_I2, &speedAsInteger);
    ASSERT_EQ(converted.invoke(&other, DISPID_Narravox_ReadOut, DISPATCH_METHOD), S_OK);
    EXPECT_EQ(other.received[4], QString("l:80"));
    EXPECT_NE(static_cast<void*>(other.speedPointer), static_cast<void*>(&speedAsInteger));
}

// The recording ReadOutEx fails, and Invoke reports that failure as DISP_E_EXCEPTION, with the
// member's code and text in EXCEPINFO.
TEST(DispatchArguments, MemberFailuresBecomeExceptions) {
    RecordingObject object;
    Call call;
    call.text("Hi");
    EXPECT_EQ(call.invoke(&object, DISPID_Narravox_ReadOutEx, DISPATCH_METHOD), DISP_E_EXCEPTION);
    EXPECT_EQ(call.exception.scode, VB_E_TYPEMISMATCH);
    EXPECT_EQ(nv::com::fromBstr(call.exception.bstrDescription), QString("Type mismatch"));

    // ShowLanguageDlg's return value comes back as a VT_I4 result, here NotOpened.
    Call result;
    ASSERT_EQ(result.invoke(&object, DISPID_Narravox_ShowLanguageDlg, DISPATCH_METHOD), S_OK);
    EXPECT_EQ(result.result.vt, VT_I4);
    EXPECT_EQ(result.result.lVal, NotOpened);
}

// A stored language that cannot become an Integer makes the Language get fail: "abc" gives a type
// mismatch, and 99999, beyond 32767, gives an overflow. Both reach the caller as DISP_E_EXCEPTION,
// with source and description filled in and the result left empty.
TEST_F(Dispatch, RunTimeErrorsComeBackAsExceptionsWithTheirText) {
    auto object = create();
    struct Case {
        const char* stored;
        HRESULT scode;
        const char* description;
    };
    for (const Case& c : {Case{"abc", VB_E_TYPEMISMATCH, "Type mismatch"},
                          Case{"99999", VB_E_OVERFLOW, "Overflow"}}) {
        store("Lang", c.stored);
        Call call;
        EXPECT_EQ(call.invoke(object.get(), DISPID_Narravox_Language, DISPATCH_PROPERTYGET),
                  DISP_E_EXCEPTION);
        EXPECT_EQ(call.exception.scode, c.scode);
        EXPECT_EQ(nv::com::fromBstr(call.exception.bstrDescription), QString(c.description));
        EXPECT_EQ(nv::com::fromBstr(call.exception.bstrSource), QString("Narravox"));
        EXPECT_EQ(call.result.vt, VT_EMPTY);
    }

    // Without an EXCEPINFO the error itself is the result.
    DISPPARAMS none{};
    // The last stored value, 99999, is still in place, so the overflow code is returned directly.
    EXPECT_EQ(object->Invoke(DISPID_Narravox_Language, IID_NULL, 0, DISPATCH_PROPERTYGET, &none,
                             nullptr, nullptr, nullptr),
              VB_E_OVERFLOW);
    // The interface check wins over the member's error, so the overflow is never reached.
    EXPECT_EQ(object->Invoke(DISPID_Narravox_Language, IID_IDispatch, 0, DISPATCH_PROPERTYGET,
                             &none, nullptr, nullptr, nullptr),
              DISP_E_UNKNOWNINTERFACE);
    // Preset to 7 so the test sees that zero was written: the object offers no type information.
    UINT count = 7;
    EXPECT_EQ(object->GetTypeInfoCount(&count), S_OK);
    EXPECT_EQ(count, 0u);
}

} // namespace
} // namespace nv::test
