// VARIANT lifetime and the conversions that callers of a dual interface rely on.
#include "com/NumberText.h"
#include <narravox/com.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

namespace {

// A source value reduced to what a conversion needs.
struct Scalar {
    // Other marks a type readScalar accepts but no converter here handles. Each converter refuses
    // it with DISP_E_TYPEMISMATCH, so only a same-type copy or a change to VT_EMPTY succeeds from
    // it.
    enum Kind { Empty, Null, Whole, Real, Text, Other } kind = Other;
    std::int64_t whole = 0;
    double real = 0;
    // It points into the source variant, so a Scalar must not be used after that variant is
    // cleared. It may be null, which the converters read as empty text.
    BSTR text = nullptr; // borrowed
};

// Returns false only for a by-reference variant with a null pointer, a by-reference Empty or Null,
// or a by-reference VT_VARIANT whose target is itself by reference. Any unlisted type succeeds as
// Other.
bool readScalar(const VARIANT* v, Scalar* out) {
    const VARTYPE base = v->vt & VT_TYPEMASK;
    const bool byref = (v->vt & VT_BYREF) != 0;
    if (byref && !v->byref)
        return false;
    // One level of indirection, as callers pass it; a variant that refers on again, perhaps
    // to itself, is no value.
    if (byref && base == VT_VARIANT)
        return !(v->pvarVal->vt & VT_BYREF) && readScalar(v->pvarVal, out);
    // Reads the union member directly, or through the matching pointer when VT_BYREF is set. For
    // example, VT_I2|VT_BYREF reads *piVal.
    auto pick = [&](auto direct, auto* pointer) { return byref ? *pointer : direct; };
    switch (base) {
    case VT_EMPTY:
        out->kind = Scalar::Empty;
        // Empty and Null carry no value to point at, so by reference they count as unreadable.
        return !byref;
    case VT_NULL:
        out->kind = Scalar::Null;
        return !byref;
    case VT_I2:
        out->kind = Scalar::Whole;
        out->whole = pick(v->iVal, v->piVal);
        return true;
    case VT_I4:
    case VT_INT:
        out->kind = Scalar::Whole;
        out->whole = pick(v->lVal, v->plVal);
        return true;
    case VT_UI1:
        out->kind = Scalar::Whole;
        out->whole = pick(v->bVal, v->pbVal);
        return true;
    case VT_BOOL:
        out->kind = Scalar::Whole;
        // Any nonzero VARIANT_BOOL becomes -1. A bool converted to a number therefore gives -1,
        // and to text without VARIANT_ALPHABOOL it gives "-1".
        out->whole = pick(v->boolVal, v->pboolVal) ? -1 : 0;
        return true;
    case VT_R4:
        out->kind = Scalar::Real;
        out->real = pick(v->fltVal, v->pfltVal);
        return true;
    case VT_R8:
        out->kind = Scalar::Real;
        out->real = pick(v->dblVal, v->pdblVal);
        return true;
    case VT_BSTR:
        out->kind = Scalar::Text;
        out->text = pick(v->bstrVal, v->pbstrVal);
        return true;
    default:
        out->kind = Scalar::Other;
        return true;
    }
}

// Folds only ASCII A–Z in text, and word is compared unchanged, so word must be lower case. "TRUE"
// matches "true", but "true " does not, because the lengths differ.
bool equalsIgnoringCase(BSTR text, const char* word) {
    const UINT n = SysStringLen(text);
    if (n != std::strlen(word))
        return false;
    for (UINT i = 0; i < n; ++i) {
        char16_t c = text[i];
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
        if (c != static_cast<unsigned char>(word[i]))
            return false;
    }
    return true;
}

// Widens each byte to one OLECHAR, which suits the ASCII that to_chars and the fixed words
// produce. Returns null when allocation fails.
BSTR asciiBstr(const char* text, std::size_t length) {
    BSTR s = SysAllocStringLen(nullptr, static_cast<UINT>(length));
    if (s)
        for (std::size_t i = 0; i < length; ++i)
            s[i] = static_cast<OLECHAR>(text[i]);
    return s;
}

// Empty gives an empty string, because r.ptr stays at buffer. Whole numbers print in base 10, for
// example 42 gives "42". Reals use to_chars' shortest round-trip form: 2.5 gives "2.5" and 1e300
// gives "1e+300".
HRESULT toText(const Scalar& s, USHORT flags, VARTYPE sourceBase, VARIANT* out) {
    char buffer[64];
    std::to_chars_result r{};
    if (s.kind == Scalar::Empty) {
        r.ptr = buffer;
    } else if (s.kind == Scalar::Whole && sourceBase == VT_BOOL && (flags & VARIANT_ALPHABOOL)) {
        const char* word = s.whole ? "True" : "False";
        r.ptr = buffer + std::strlen(word);
        std::memcpy(buffer, word, std::strlen(word));
    } else if (s.kind == Scalar::Whole) {
        r = std::to_chars(buffer, buffer + sizeof buffer, s.whole);
    } else if (s.kind == Scalar::Real) {
        r = std::to_chars(buffer, buffer + sizeof buffer, s.real);
    } else {
        return DISP_E_TYPEMISMATCH;
    }
    out->vt = VT_BSTR;
    out->bstrVal = asciiBstr(buffer, static_cast<std::size_t>(r.ptr - buffer));
    return out->bstrVal ? S_OK : E_OUTOFMEMORY;
}

HRESULT toWholeNumber(const Scalar& s, VARTYPE vt, VARIANT* out) {
    // VT_I2 maps to 16 signed bits and VT_UI1 to 8 unsigned bits. Every other target, here only
    // VT_I4, maps to 32 signed bits.
    int bits = vt == VT_I2 ? 16 : vt == VT_UI1 ? 8 : 32;
    const bool isSigned = vt != VT_UI1;
    nv::com::ParsedNumber number;
    if (s.kind == Scalar::Empty) {
        number.value = 0;
    } else if (s.kind == Scalar::Whole) {
        number.value = static_cast<double>(s.whole);
    } else if (s.kind == Scalar::Real) {
        // Infinity and NaN fit no integer type, so they fail as overflow before toWhole is asked.
        if (!std::isfinite(s.real))
            return DISP_E_OVERFLOW;
        number.value = s.real;
    } else if (s.kind == Scalar::Text) {
        // A null BSTR is passed as empty text together with its length.
        auto parsed = nv::com::parseNumberText({s.text ? s.text : u"", SysStringLen(s.text)});
        if (!parsed)
            return DISP_E_TYPEMISMATCH;
        number = *parsed;
    } else {
        return DISP_E_TYPEMISMATCH;
    }
    auto whole = nv::com::toWhole(number, bits, isSigned);
    // Any value toWhole refuses for this width and signedness is reported as overflow, not as a
    // type mismatch.
    if (!whole)
        return DISP_E_OVERFLOW;
    out->vt = vt;
    if (vt == VT_I2)
        out->iVal = static_cast<SHORT>(*whole);
    else if (vt == VT_UI1)
        out->bVal = static_cast<BYTE>(*whole);
    else
        out->lVal = static_cast<LONG>(*whole);
    return S_OK;
}

// Empty gives 0. For text, the parsed bits field is used when parseNumberText reports a radix;
// otherwise its value field is used.
HRESULT toReal(const Scalar& s, VARTYPE vt, VARIANT* out) {
    double value = 0;
    if (s.kind == Scalar::Whole) {
        value = static_cast<double>(s.whole);
    } else if (s.kind == Scalar::Real) {
        value = s.real;
    } else if (s.kind == Scalar::Text) {
        auto parsed = nv::com::parseNumberText({s.text ? s.text : u"", SysStringLen(s.text)});
        if (!parsed)
            return DISP_E_TYPEMISMATCH;
        value = parsed->radix ? static_cast<double>(parsed->bits) : parsed->value;
    } else if (s.kind != Scalar::Empty) {
        return DISP_E_TYPEMISMATCH;
    }
    out->vt = vt;
    if (vt == VT_R4) {
        // Only a finite value beyond the largest float is refused: 1e39 fails, while 1e38
        // converts. Infinity and NaN pass through as float infinity and NaN.
        if (std::isfinite(value) && std::fabs(value) > 3.402823466e38)
            return DISP_E_OVERFLOW;
        out->fltVal = static_cast<float>(value);
    } else {
        out->dblVal = value;
    }
    return S_OK;
}

// Numbers are true when nonzero, so 0.5 gives true. Text is first matched against "true" or
// "false" in any case, then tried as a number. Empty gives false.
HRESULT toBool(const Scalar& s, VARIANT* out) {
    bool value = false;
    if (s.kind == Scalar::Whole) {
        value = s.whole != 0;
    } else if (s.kind == Scalar::Real) {
        value = s.real != 0;
    } else if (s.kind == Scalar::Text) {
        if (equalsIgnoringCase(s.text, "true")) {
            value = true;
        } else if (equalsIgnoringCase(s.text, "false")) {
            value = false;
        } else {
            auto parsed = nv::com::parseNumberText({s.text ? s.text : u"", SysStringLen(s.text)});
            if (!parsed)
                return DISP_E_TYPEMISMATCH;
            value = parsed->radix ? parsed->bits != 0 : parsed->value != 0;
        }
    } else if (s.kind != Scalar::Empty) {
        return DISP_E_TYPEMISMATCH;
    }
    out->vt = VT_BOOL;
    out->boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

} // namespace

// Zeroing sets vt to VT_EMPTY and clears every pointer, so a later VariantClear frees nothing.
void VariantInit(VARIANTARG* pvarg) {
    if (!pvarg)
        return;
    std::memset(pvarg, 0, sizeof *pvarg);
}

// Frees only what a by-value variant owns: its BSTR, or one reference on its interface. A
// by-reference variant is only reset, because its target belongs to someone else.
HRESULT VariantClear(VARIANTARG* pvarg) {
    if (!pvarg)
        return E_INVALIDARG;
    if (!(pvarg->vt & VT_BYREF)) {
        switch (pvarg->vt) {
        case VT_BSTR:
            SysFreeString(pvarg->bstrVal);
            break;
        case VT_UNKNOWN:
        case VT_DISPATCH:
            if (pvarg->punkVal)
                pvarg->punkVal->Release();
            break;
        default:
            break;
        }
    }
    // The reset lets a second clear run without freeing anything twice.
    VariantInit(pvarg);
    return S_OK;
}

HRESULT VariantCopy(VARIANTARG* pvargDest, const VARIANTARG* pvargSrc) {
    if (!pvargDest || !pvargSrc)
        return E_INVALIDARG;
    // Without this early return, clearing the destination would free the source's string before it
    // is duplicated.
    if (pvargDest == pvargSrc)
        return S_OK;
    // The copy is completed before the destination is touched, so a failed string allocation
    // leaves the destination unchanged. By-reference variants copy shallowly: both then point at
    // the same storage.
    VARIANT copy = *pvargSrc;
    if (!(copy.vt & VT_BYREF)) {
        if (copy.vt == VT_BSTR && copy.bstrVal) {
            copy.bstrVal = SysAllocStringLen(copy.bstrVal, SysStringLen(copy.bstrVal));
            if (!copy.bstrVal)
                return E_OUTOFMEMORY;
        } else if ((copy.vt == VT_UNKNOWN || copy.vt == VT_DISPATCH) && copy.punkVal) {
            copy.punkVal->AddRef();
        }
    }
    VariantClear(pvargDest);
    *pvargDest = copy;
    return S_OK;
}

// The result is built in a local variant and replaces the destination only on success. This lets
// pvargDest equal pvarSrc, since s.text is no longer read by the time the destination is cleared.
HRESULT VariantChangeType(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, USHORT wFlags,
                          VARTYPE vt) {
    if (!pvargDest || !pvarSrc)
        return E_INVALIDARG;
    Scalar s;
    if (!readScalar(pvarSrc, &s))
        return DISP_E_BADVARTYPE;
    VARIANT result;
    VariantInit(&result);
    HRESULT hr = S_OK;
    const VARTYPE sourceBase = pvarSrc->vt & VT_TYPEMASK;
    // The exact vt, VT_BYREF bit included, must match. VT_I4|VT_BYREF to VT_I4|VT_BYREF gives a
    // shallow copy, but any other by-reference target falls to the default case.
    if (vt == pvarSrc->vt) {
        hr = VariantCopy(&result, pvarSrc);
    } else if (s.kind == Scalar::Null && vt != VT_EMPTY) {
        hr = DISP_E_TYPEMISMATCH;
    } else {
        switch (vt) {
        // The result stays as VariantInit left it, whatever readable value the source held.
        case VT_EMPTY:
            break;
        case VT_I2:
        case VT_I4:
        case VT_UI1:
            hr = toWholeNumber(s, vt, &result);
            break;
        case VT_R4:
        case VT_R8:
            hr = toReal(s, vt, &result);
            break;
        case VT_BOOL:
            hr = toBool(s, &result);
            break;
        case VT_BSTR:
            // Text to text duplicates the string, dereferencing a VT_BSTR|VT_BYREF source. A null
            // BSTR becomes an allocated empty string.
            if (s.kind == Scalar::Text) {
                result.vt = VT_BSTR;
                result.bstrVal = s.text ? SysAllocStringLen(s.text, SysStringLen(s.text))
                                        : SysAllocStringLen(nullptr, 0);
                hr = result.bstrVal ? S_OK : E_OUTOFMEMORY;
            } else {
                hr = toText(s, wFlags, sourceBase, &result);
            }
            break;
        default:
            hr = DISP_E_TYPEMISMATCH;
            break;
        }
    }
    if (FAILED(hr)) {
        VariantClear(&result);
        return hr; // the destination stays as it was
    }
    // The old destination is released only after the conversion has succeeded.
    VariantClear(pvargDest);
    *pvargDest = result;
    return S_OK;
}
