/*
 * Tests VariantChangeType and the VARIANT helpers with tables: make builds a source VARIANT from a
 * std::variant, expectConversion converts it, compares the result's show() text and HRESULT
 * against a Case, checks a failed target stays empty, and frees both. Further tests run the same
 * table code under a decimal-comma C locale, read through by-reference sources, convert a VARIANT
 * into itself, ask for words for booleans, and check that VariantCopy is deep and VariantClear
 * frees.
 */
#include "com/Bstr.h"
#include <narravox/com.h>

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <variant>

namespace {

// A source value for a conversion case.
using Source = std::variant<SHORT, LONG, double, bool, const char16_t*, std::monostate>;

// The alternative the Source holds picks the VT tag and field; text is allocated as a BSTR, so the
// caller must VariantClear the result, and std::monostate becomes VT_NULL.
VARIANT make(const Source& s) {
    VARIANT v;
    VariantInit(&v);
    if (auto* i2 = std::get_if<SHORT>(&s)) {
        v.vt = VT_I2;
        v.iVal = *i2;
    } else if (auto* i4 = std::get_if<LONG>(&s)) {
        v.vt = VT_I4;
        v.lVal = *i4;
    } else if (auto* r8 = std::get_if<double>(&s)) {
        v.vt = VT_R8;
        v.dblVal = *r8;
    } else if (auto* b = std::get_if<bool>(&s)) {
        v.vt = VT_BOOL;
        // VARIANT_TRUE is -1, which is why the tables expect "-1" wherever a true value becomes a
        // number or text.
        v.boolVal = *b ? VARIANT_TRUE : VARIANT_FALSE;
    } else if (auto* text = std::get_if<const char16_t*>(&s)) {
        v.vt = VT_BSTR;
        v.bstrVal = SysAllocString(*text);
    } else {
        v.vt = VT_NULL;
    }
    return v;
}

// The converted value as text, to compare whole tables at once.
QString show(const VARIANT& v) {
    // Types without a case print as "vt=N", so a result of an unexpected type fails the text
    // comparison instead of being read from the wrong field.
    switch (v.vt) {
    case VT_I2:
        return QString::number(v.iVal);
    case VT_I4:
        return QString::number(v.lVal);
    case VT_BOOL:
        // The boolean prints as its number, -1 for true and 0 for false.
        return QString::number(v.boolVal);
    case VT_BSTR:
        return "\"" + nv::com::fromBstr(v.bstrVal) + "\"";
    default:
        return QString("vt=%1").arg(v.vt);
    }
}

// One conversion: the source value, the target type, the expected HRESULT and, on success, the
// expected text.
struct Case {
    Source from;
    VARTYPE to;
    HRESULT hr;
    const char* expected; // show() of the result when hr is S_OK
};

void expectConversion(const Case& c) {
    VARIANT source = make(c.from);
    VARIANT result;
    VariantInit(&result);
    // Flags 0 asks for the default conversion; booleans become numbers, not words.
    const HRESULT hr = VariantChangeType(&result, &source, 0, c.to);
    const QString where = show(source) + " -> vt " + QString::number(c.to);
    EXPECT_EQ(hr, c.hr) << where.toStdString();
    // A null expected text skips the comparison, as the failing cases do.
    if (c.expected && hr == S_OK) {
        EXPECT_EQ(show(result), QString(c.expected)) << where.toStdString();
    }
    // The result was VariantInit'ed to VT_EMPTY, so any other tag after a failure means the target
    // was written.
    if (hr != S_OK) {
        EXPECT_EQ(result.vt, VT_EMPTY) << "a failed conversion leaves the target alone";
    }
    // Both are cleared so BSTRs from make or from a conversion to VT_BSTR are freed.
    VariantClear(&result);
    VariantClear(&source);
}

TEST(VariantChangeType, ConvertsLikeTheUsualTextToNumberConversion) {
    // Worked cases: "2.5" and "-2.5" round half to even, to 2 and -2, while "1.5" rounds up to the
    // even 2; "25e-1" is 2.5 and also gives 2; "&HFFFF" as a 16-bit pattern is -1, but "&H10000"
    // needs 17 bits and overflows; "&o17" is octal for 15.
    const Case cases[] = {
        {u"12", VT_I2, S_OK, "12"},
        {u" -7 ", VT_I2, S_OK, "-7"},
        {u"+3", VT_I4, S_OK, "3"},
        {u"1.5", VT_I2, S_OK, "2"},
        {u"2.5", VT_I2, S_OK, "2"}, // half to even
        {u"-2.5", VT_I4, S_OK, "-2"},
        {u"1e3", VT_I4, S_OK, "1000"},
        {u"1E+2", VT_I4, S_OK, "100"},
        {u"25e-1", VT_I4, S_OK, "2"},
        {u".5", VT_I2, S_OK, "0"},
        {u"5.", VT_I2, S_OK, "5"},
        {u"&H10", VT_I4, S_OK, "16"},
        {u"&HFFFF", VT_I2, S_OK, "-1"},
        {u"&o17", VT_I2, S_OK, "15"},
        {u"32767", VT_I2, S_OK, "32767"},
        {u"-32768", VT_I2, S_OK, "-32768"},
        {u"32768", VT_I2, DISP_E_OVERFLOW, nullptr},
        {u"-32769", VT_I2, DISP_E_OVERFLOW, nullptr},
        {u"2147483647", VT_I4, S_OK, "2147483647"},
        {u"2147483648", VT_I4, DISP_E_OVERFLOW, nullptr},
        {u"&H10000", VT_I2, DISP_E_OVERFLOW, nullptr},
        {u"&HFFFFFFFF", VT_I4, S_OK, "-1"},
        {u"1e400", VT_I4, DISP_E_OVERFLOW, nullptr},
        {u"-0.01e310", VT_I4, DISP_E_OVERFLOW, nullptr},
        {u"1e-400", VT_I4, S_OK, "0"},
        {u"12345e-330", VT_I4, S_OK, "0"},
        {u"", VT_I2, DISP_E_TYPEMISMATCH, nullptr},
        {u"   ", VT_I2, DISP_E_TYPEMISMATCH, nullptr},
        {u"abc", VT_I2, DISP_E_TYPEMISMATCH, nullptr},
        {u"12abc", VT_I4, DISP_E_TYPEMISMATCH, nullptr},
        {u"1 2", VT_I4, DISP_E_TYPEMISMATCH, nullptr},
        {u"-", VT_I4, DISP_E_TYPEMISMATCH, nullptr},
        {u"1e", VT_I4, DISP_E_TYPEMISMATCH, nullptr},
        {u"1e-", VT_I4, DISP_E_TYPEMISMATCH, nullptr},
        {u".", VT_I4, DISP_E_TYPEMISMATCH, nullptr},
        {u"e5", VT_I4, DISP_E_TYPEMISMATCH, nullptr},
        {u"&H", VT_I4, DISP_E_TYPEMISMATCH, nullptr},
        {u"&HG1", VT_I4, DISP_E_TYPEMISMATCH, nullptr},
        {u"\uFF11", VT_I4, DISP_E_TYPEMISMATCH, nullptr}, // fullwidth digit
        {LONG{70000}, VT_I2, DISP_E_OVERFLOW, nullptr},
        {SHORT{-1}, VT_I4, S_OK, "-1"},
        {2.5, VT_I4, S_OK, "2"},
        {3.5, VT_I4, S_OK, "4"},
        {true, VT_I2, S_OK, "-1"},
        {LONG{5}, VT_BOOL, S_OK, "-1"},
        {u"True", VT_BOOL, S_OK, "-1"},
        {u"false", VT_BOOL, S_OK, "0"},
        {u"0", VT_BOOL, S_OK, "0"},
        {u"maybe", VT_BOOL, DISP_E_TYPEMISMATCH, nullptr},
        {LONG{150}, VT_BSTR, S_OK, "\"150\""},
        {SHORT{-1}, VT_BSTR, S_OK, "\"-1\""},
        {true, VT_BSTR, S_OK, "\"-1\""},
        {std::monostate{}, VT_I2, DISP_E_TYPEMISMATCH, nullptr},
    };
    for (const Case& c : cases)
        expectConversion(c);
}

// Qt programs take the user's locale, and with it the C library's decimal comma.
TEST(VariantChangeType, NumbersReadTheSameUnderACommaLocale) {
    // The name is copied into a std::string because the pointer setlocale returns may be
    // overwritten by the next setlocale call.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    bool comma = false;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8",
                             "es_ES.UTF-8", "it_IT.UTF-8", "ru_RU.UTF-8"}) {
        // A locale counts only if it is installed and its decimal point really is a comma.
        if (std::setlocale(LC_ALL, name) && std::localeconv()->decimal_point[0] == ',') {
            comma = true;
            break;
        }
    }
    if (!comma) {
        std::setlocale(LC_ALL, before.c_str());
        GTEST_SKIP() << "no locale with a decimal comma is installed (scripts/install-deps "
                        "generates de_DE.UTF-8)";
    }
    // Under the comma locale "1.5" is still read with a point and "1,5" is still refused, so
    // conversion does not follow the C library's decimal separator.
    const Case cases[] = {
        {u"2.5e2", VT_I4, S_OK, "250"},
        {u"1.5", VT_I2, S_OK, "2"},
        {u"0.4", VT_I2, S_OK, "0"},
        {u"1,5", VT_I2, DISP_E_TYPEMISMATCH, nullptr},
        {u"1e400", VT_I4, DISP_E_OVERFLOW, nullptr},
    };
    for (const Case& c : cases)
        expectConversion(c);
    // The earlier locale is restored after the loop; failed EXPECTs do not return early, so this
    // always runs once the locale was switched.
    std::setlocale(LC_ALL, before.c_str());
}

TEST(VariantChangeType, ReadsThroughByReferenceSourcesAndConvertsInPlace) {
    SHORT i2 = 42;
    VARIANT byref;
    VariantInit(&byref);
    byref.vt = VT_BYREF | VT_I2;
    // The source only points at i2; the conversion has to read through the pointer to get 42.
    byref.piVal = &i2;
    VARIANT result;
    VariantInit(&result);
    ASSERT_EQ(VariantChangeType(&result, &byref, 0, VT_I4), S_OK);
    EXPECT_EQ(result.vt, VT_I4);
    EXPECT_EQ(result.lVal, 42);

    VARIANT text = make(u"17");
    // Source and target are the same VARIANT: its BSTR is replaced by the VT_I2 result.
    ASSERT_EQ(VariantChangeType(&text, &text, 0, VT_I2), S_OK);
    EXPECT_EQ(text.vt, VT_I2);
    EXPECT_EQ(text.iVal, 17);

    VARIANT broken;
    VariantInit(&broken);
    broken.vt = VT_BYREF | VT_I4;
    broken.plVal = nullptr;
    // A by-reference VARIANT with a null pointer is refused as a bad type rather than read.
    EXPECT_EQ(VariantChangeType(&result, &broken, 0, VT_I2), DISP_E_BADVARTYPE);
}

TEST(VariantChangeType, FollowsOneByReferenceVariantOnly) {
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_I4;
    value.lVal = 7;
    VARIANT once;
    VariantInit(&once);
    once.vt = VT_BYREF | VT_VARIANT;
    once.pvarVal = &value;
    // twice copies once's by-reference tag but points at once, giving two levels of by-reference
    // variants.
    VARIANT twice = once;
    twice.pvarVal = &once;
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_BYREF | VT_VARIANT;
    self.pvarVal = &self; // once looped for ever

    VARIANT result;
    VariantInit(&result);
    ASSERT_EQ(VariantChangeType(&result, &once, 0, VT_I2), S_OK);
    EXPECT_EQ(result.iVal, 7);
    // Only one level of by-reference variant is followed, so both the two-level chain and the
    // variant pointing at itself are refused.
    EXPECT_EQ(VariantChangeType(&result, &twice, 0, VT_I2), DISP_E_BADVARTYPE);
    EXPECT_EQ(VariantChangeType(&result, &self, 0, VT_I2), DISP_E_BADVARTYPE);
}

TEST(VariantChangeType, BooleansAsWordsOnRequest) {
    VARIANT source = make(false);
    VARIANT result;
    VariantInit(&result);
    // VARIANT_ALPHABOOL turns the boolean into the word "False" instead of the text "0".
    ASSERT_EQ(VariantChangeType(&result, &source, VARIANT_ALPHABOOL, VT_BSTR), S_OK);
    EXPECT_EQ(show(result), QString("\"False\""));
    VariantClear(&result);
}

TEST(Variant, CopyIsDeepAndClearFrees) {
    VARIANT source = make(u"text");
    VARIANT copy;
    VariantInit(&copy);
    ASSERT_EQ(VariantCopy(&copy, &source), S_OK);
    // Different pointers show the copy allocated its own BSTR rather than sharing the source's.
    EXPECT_NE(copy.bstrVal, source.bstrVal);
    EXPECT_EQ(show(copy), show(source));
    VariantClear(&source);
    EXPECT_EQ(source.vt, VT_EMPTY);
    EXPECT_EQ(show(copy), QString("\"text\"")) << "the copy outlives its source";
    VariantClear(&copy);
    // A null VARIANT is refused with E_INVALIDARG.
    EXPECT_EQ(VariantClear(nullptr), E_INVALIDARG);
}

} // namespace
