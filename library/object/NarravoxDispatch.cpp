/*
 * Implements IDispatch for _Narravox from a table. Each row of kMembers describes a method,
 * property get or property put: its name, DISPID, parameters, result type and a function that
 * calls the matching vtable slot. narravoxIdsOfNames matches names to DISPIDs without regard to
 * case, and a method's parameter names to their positions. narravoxInvoke picks a row by DISPID
 * and call flags, puts positional and named arguments into parameter order, fills omitted optional
 * ones with defaults, converts the rest, and calls the slot with one pointer per parameter plus
 * one for a result. narravoxDispatchMembers lists the same rows.
 */
#include "object/NarravoxDispatch.h"

#include "settings/LibraryContext.h"

#include "com/Bstr.h"

#include <QString>

#include <array>
#include <cstring>
#include <utility>

namespace nv::object {

namespace {

enum class Kind { Method, Get, Put };

struct Param {
    const char16_t* name;
    VARTYPE vt;
    bool optional; // a missing optional argument is "", -1 or False by its type
};

using Call = HRESULT (*)(_Narravox*, void* const* args);

struct Member {
    const char16_t* name;
    DISPID id;
    Kind kind;
    // The array is sized for the longest member, ReadOut's nine parameters; only the first
    // paramCount entries count.
    std::array<Param, 9> params;
    int paramCount;
    VARTYPE resultVt; // VT_EMPTY: none; the result is the member's last pointer
    Call call;
};

// Calls a member through its slot with the prepared argument pointers, in order.
template <typename> struct SlotCall;
// The slot's parameter types are taken from the member-function pointer, and each void* is cast to
// them in order. Example: ShowAgent(BSTR*, BSTR*) receives static_cast<BSTR*>(a[0]) and
// static_cast<BSTR*>(a[1]).
template <typename... Ps> struct SlotCall<HRESULT (_Narravox::*)(Ps...)> {
    template <auto M, std::size_t... I>
    static HRESULT call(_Narravox* o, void* const* a, std::index_sequence<I...>) {
        return (o->*M)(static_cast<Ps>(a[I])...);
    }
    template <auto M> static HRESULT call(_Narravox* o, void* const* a) {
        return call<M>(o, a, std::index_sequence_for<Ps...>{});
    }
};
template <auto M> HRESULT callSlot(_Narravox* o, void* const* a) {
    return SlotCall<decltype(M)>::template call<M>(o, a);
}

// S is a required BSTR; s, l, i and b are optional BSTR, VT_I4, VT_I2 and VT_BOOL parameters.
constexpr Param S(const char16_t* n) {
    return {n, VT_BSTR, false};
}
constexpr Param s(const char16_t* n) {
    return {n, VT_BSTR, true};
}
constexpr Param l(const char16_t* n) {
    return {n, VT_I4, true};
}
constexpr Param i(const char16_t* n) {
    return {n, VT_I2, true};
}
constexpr Param b(const char16_t* n) {
    return {n, VT_BOOL, true};
}

// A put has exactly one required argument named rhs and no result.
#define NV_PUT(name, vt, slot)                                                                     \
    Member {                                                                                       \
        u"" #name, DISPID_Narravox_##name, Kind::Put, {Param{u"rhs", vt, false}}, 1, VT_EMPTY,     \
            &callSlot<&_Narravox::slot>                                                            \
    }
// A get takes no parameters; its result type is written through the slot's only pointer.
#define NV_GET(name, vt, slot)                                                                     \
    Member {                                                                                       \
        u"" #name, DISPID_Narravox_##name, Kind::Get, {}, 0, vt, &callSlot<&_Narravox::slot>       \
    }
#define NV_PROPERTY(name, vt) NV_PUT(name, vt, put_##name), NV_GET(name, vt, get_##name)

// A property's put and get rows share one DISPID and are told apart only by kind.
const Member kMembers[] = {
    {u"ShowAgent",
     DISPID_Narravox_ShowAgent,
     Kind::Method,
     {s(u"MyAgentPath"), s(u"MyAgentFile")},
     2,
     VT_EMPTY,
     &callSlot<&_Narravox::ShowAgent>},
    {u"ShowAboutDlg",
     DISPID_Narravox_ShowAboutDlg,
     Kind::Method,
     {},
     0,
     VT_EMPTY,
     &callSlot<&_Narravox::ShowAboutDlg>},
    {u"ShowLanguageDlg",
     DISPID_Narravox_ShowLanguageDlg,
     Kind::Method,
     {b(u"Force"), b(u"NoConvert")},
     2,
     VT_I4,
     &callSlot<&_Narravox::ShowLanguageDlg>},
    {u"ReadOut",
     DISPID_Narravox_ReadOut,
     Kind::Method,
     {S(u"Text"), s(u"MyAgentPath"), s(u"MyAgentFile"), s(u"MyTTSModeID"), l(u"MySpeed"),
      l(u"MyPitch"), l(u"MyVolume"), i(u"MyRepeatText"), s(u"MyBrackets")},
     9,
     VT_EMPTY,
     &callSlot<&_Narravox::ReadOut>},
    {u"ReadOutEx",
     DISPID_Narravox_ReadOutEx,
     Kind::Method,
     {S(u"Text"), s(u"MyTTSModeID"), l(u"MySpeed"), l(u"MyPitch"), l(u"MyVolume"),
      i(u"MyRepeatText"), s(u"MyBrackets")},
     7,
     VT_EMPTY,
     &callSlot<&_Narravox::ReadOutEx>},
    {u"ShowOptionsDlg",
     DISPID_Narravox_ShowOptionsDlg,
     Kind::Method,
     {},
     0,
     VT_I4,
     &callSlot<&_Narravox::ShowOptionsDlg>},
    {u"StopSpeaking",
     DISPID_Narravox_StopSpeaking,
     Kind::Method,
     {},
     0,
     VT_EMPTY,
     &callSlot<&_Narravox::StopSpeaking>},
    {u"HideAgent",
     DISPID_Narravox_HideAgent,
     Kind::Method,
     {},
     0,
     VT_EMPTY,
     &callSlot<&_Narravox::HideAgent>},
    {u"UnloadAgent",
     DISPID_Narravox_UnloadAgent,
     Kind::Method,
     {},
     0,
     VT_EMPTY,
     &callSlot<&_Narravox::UnloadAgent>},
    NV_PROPERTY(AgentPath, VT_BSTR),
    NV_PROPERTY(Brackets, VT_BSTR),
    NV_PROPERTY(Language, VT_I2),
    NV_PROPERTY(RepeatText, VT_I2),
    NV_PROPERTY(SelectedAgentFile, VT_BSTR),
    NV_PROPERTY(TestText, VT_BSTR),
    NV_GET(Version, VT_BSTR, get_Version),
    NV_PROPERTY(Voice, VT_BSTR),
    NV_PROPERTY(VoicePitch, VT_I4),
    NV_PROPERTY(VoiceSpeed, VT_I4),
    NV_PROPERTY(VoiceVolume, VT_I4),
    NV_PROPERTY(WrapperAdditionalText, VT_BSTR),
    NV_PROPERTY(WrapperCopyright, VT_BSTR),
    NV_PROPERTY(WrapperHomepage, VT_BSTR),
    NV_PROPERTY(WrapperName, VT_BSTR),
    NV_PROPERTY(WrapperVersion, VT_BSTR),
};

#undef NV_PROPERTY
#undef NV_GET
#undef NV_PUT

// A null caller name never matches anything.
bool sameName(const OLECHAR* a, const char16_t* b) {
    return a &&
           QString::compare(QString::fromUtf16(a), QString::fromUtf16(b), Qt::CaseInsensitive) == 0;
}

const Member* findMember(DISPID id, WORD flags) {
    const bool put = flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF);
    // A call flagged DISPATCH_METHOD | DISPATCH_PROPERTYGET, as scripting callers often send,
    // matches either a method row or a get row.
    const bool get = flags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET);
    for (const Member& m : kMembers) {
        if (m.id != id)
            continue;
        if ((m.kind == Kind::Put && put) || (m.kind != Kind::Put && get))
            return &m;
    }
    return nullptr;
}

// The value a missing optional argument takes.
void setDefault(VARIANT* v, VARTYPE vt) {
    VariantInit(v);
    v->vt = vt;
    if (vt == VT_BSTR)
        v->bstrVal = nullptr; // a null BSTR is ""
    else if (vt == VT_I4)
        v->lVal = -1;
    else if (vt == VT_I2)
        v->iVal = -1;
    else
        v->boolVal = VARIANT_FALSE;
}

// A null source means the caller gave no argument for this parameter. VT_ERROR with
// DISP_E_PARAMNOTFOUND is the standard marker for an omitted one.
bool isMissing(const VARIANT* v) {
    return !v || (v->vt == VT_ERROR && v->scode == DISP_E_PARAMNOTFOUND);
}

// Points `arg` at the value to pass: the caller's own variable for a by-reference argument
// of the exact type (so a member that changes it changes the caller's), else a coerced copy.
HRESULT prepare(const VARIANT* source, VARTYPE vt, VARIANT* copy, void** arg) {
    if (source->vt == (VT_BYREF | vt) && source->byref) {
        *arg = source->byref;
        return S_OK;
    }
    // A by-reference VARIANT that holds exactly the wanted type also passes the caller's own
    // storage.
    if (source->vt == (VT_BYREF | VT_VARIANT) && source->pvarVal && source->pvarVal->vt == vt) {
        *arg = &source->pvarVal->llVal;
        return S_OK;
    }
    // Any other source is converted into copy, which the Arguments destructor frees later.
    // DISP_E_BADVARTYPE is reported as a type mismatch.
    const HRESULT hr = VariantChangeType(copy, source, 0, vt);
    if (FAILED(hr))
        return hr == DISP_E_BADVARTYPE ? DISP_E_TYPEMISMATCH : hr;
    *arg = &copy->llVal;
    return S_OK;
}

HRESULT raise(HRESULT hr, EXCEPINFO* exception) {
    if (!exception)
        return hr;
    std::memset(exception, 0, sizeof *exception);
    exception->bstrSource = nv::com::toBstr(QStringLiteral("Narravox"));
    // The member's own reason (which file, why) when it kept one.
    const QString& reason = nv::settings::LibraryContext::current().errorDescription;
    exception->bstrDescription =
        nv::com::toBstr(reason.isEmpty() ? QString::fromUtf8(NvComErrorText(hr)) : reason);
    exception->scode = hr;
    // DISP_E_EXCEPTION tells the caller to read the real code from EXCEPINFO's scode. Without an
    // EXCEPINFO the raw code is returned instead.
    return DISP_E_EXCEPTION;
}

// Frees the copies made for the call, whatever happened.
struct Arguments {
    // There are ten slots: up to nine parameters plus one for the result.
    std::array<VARIANT, 10> copies{};
    std::array<void*, 10> pointers{};
    Arguments() {
        for (VARIANT& v : copies)
            VariantInit(&v);
    }
    // VariantClear frees converted BSTR copies and any result that was not handed to the caller.
    ~Arguments() {
        for (VARIANT& v : copies)
            VariantClear(&v);
    }
};

} // namespace

HRESULT narravoxIdsOfNames(REFIID riid, LPOLESTR* names, UINT count, DISPID* ids) {
    // Only IID_NULL is accepted as riid.
    if (!IsEqualIID(riid, IID_NULL))
        return DISP_E_UNKNOWNINTERFACE;
    if (count == 0)
        return S_OK;
    if (!names || !ids)
        return E_INVALIDARG;
    // Every id starts as DISPID_UNKNOWN, so a name that never matches is left as that.
    for (UINT k = 0; k < count; ++k)
        ids[k] = DISPID_UNKNOWN;
    const Member* found = nullptr;
    for (const Member& m : kMembers) {
        if (sameName(names[0], m.name)) {
            // Parameter names belong to the method or property get of that name.
            if (!found || m.kind != Kind::Put)
                found = &m;
        }
    }
    if (!found)
        return DISP_E_UNKNOWNNAME;
    ids[0] = found->id;
    HRESULT hr = S_OK;
    for (UINT k = 1; k < count; ++k) {
        // Only methods have nameable parameters; a parameter's DISPID is its position.
        for (int p = 0; p < found->paramCount && found->kind == Kind::Method; ++p)
            if (sameName(names[k], found->params[p].name))
                ids[k] = p;
        // Unknown names are flagged, but the remaining names are still looked up.
        if (ids[k] == DISPID_UNKNOWN)
            hr = DISP_E_UNKNOWNNAME;
    }
    return hr;
}

HRESULT narravoxInvoke(_Narravox* object, DISPID id, REFIID riid, WORD flags, DISPPARAMS* params,
                       VARIANT* result, EXCEPINFO* exception, UINT* argError) {
    if (!IsEqualIID(riid, IID_NULL))
        return DISP_E_UNKNOWNINTERFACE;
    // Null arrays and more named than total arguments are refused before any argument is read.
    if (!params || (params->cArgs && !params->rgvarg) ||
        (params->cNamedArgs && !params->rgdispidNamedArgs) || params->cNamedArgs > params->cArgs)
        return E_INVALIDARG;
    const Member* m = findMember(id, flags);
    if (!m)
        return DISP_E_MEMBERNOTFOUND;

    // Which caller argument (index into rgvarg) feeds each parameter; -1 when none.
    std::array<int, 9> from;
    from.fill(-1);
    const int named = static_cast<int>(params->cNamedArgs);
    const int positional = static_cast<int>(params->cArgs) - named;
    if (m->kind == Kind::Put) {
        // A put takes exactly one argument. If that argument is named, the name must be
        // DISPID_PROPERTYPUT.
        if (params->cArgs != 1)
            return DISP_E_BADPARAMCOUNT;
        if (named == 1 && params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)
            return DISP_E_PARAMNOTFOUND;
        from[0] = 0;
    } else {
        if (positional > m->paramCount)
            return DISP_E_BADPARAMCOUNT;
        // rgvarg holds arguments in reverse order. Example: ReadOut("hi", "dir") has cArgs = 2, so
        // Text is rgvarg[1] and MyAgentPath is rgvarg[0].
        for (int p = 0; p < positional; ++p)
            from[p] = static_cast<int>(params->cArgs) - 1 - p;
        // Named arguments take rgvarg[0] to rgvarg[named-1], and rgdispidNamedArgs[j] names the
        // parameter for rgvarg[j]. A name out of range or naming a parameter already filled is
        // refused.
        for (int j = 0; j < named; ++j) {
            const DISPID p = params->rgdispidNamedArgs[j];
            if (p < 0 || p >= m->paramCount || from[p] != -1) {
                if (argError)
                    *argError = static_cast<UINT>(j);
                return DISP_E_PARAMNOTFOUND;
            }
            from[p] = j;
        }
    }

    Arguments args;
    for (int p = 0; p < m->paramCount; ++p) {
        const VARIANT* source = from[p] >= 0 ? &params->rgvarg[from[p]] : nullptr;
        if (isMissing(source)) {
            if (!m->params[p].optional) {
                // argError is set only when the caller passed a missing marker; a parameter with
                // no argument at all has no index to report.
                if (argError && from[p] >= 0)
                    *argError = static_cast<UINT>(from[p]);
                return DISP_E_PARAMNOTOPTIONAL;
            }
            setDefault(&args.copies[p], m->params[p].vt);
            args.pointers[p] = &args.copies[p].llVal;
            continue;
        }
        const HRESULT hr = prepare(source, m->params[p].vt, &args.copies[p], &args.pointers[p]);
        if (FAILED(hr)) {
            if (argError)
                *argError = static_cast<UINT>(from[p]);
            return hr;
        }
    }
    // The result slot follows the last parameter. Example: ShowLanguageDlg has 2 parameters, so
    // copies[2] receives its VT_I4 ClickButtons.
    VARIANT& out = args.copies[m->paramCount];
    if (m->resultVt != VT_EMPTY) {
        out.vt = m->resultVt;
        args.pointers[m->paramCount] = &out.llVal;
    }

    const HRESULT hr = m->call(object, args.pointers.data());
    if (FAILED(hr)) {
        VariantInit(&out); // a failed getter gives nothing back; nothing to free
        return raise(hr, exception);
    }
    if (result) {
        VariantInit(result);
        if (m->resultVt != VT_EMPTY) {
            *result = out;
            VariantInit(&out); // ownership passed to the caller
        }
    }
    return S_OK;
}

QList<DispatchMemberInfo> narravoxDispatchMembers() {
    QList<DispatchMemberInfo> members;
    for (const Member& m : kMembers) {
        const auto kind = m.kind == Kind::Get   ? DispatchMemberInfo::Get
                          : m.kind == Kind::Put ? DispatchMemberInfo::Put
                                                : DispatchMemberInfo::Method;
        // The count includes the result pointer, so it matches the slot's number of parameters.
        members.append({QString::fromUtf16(m.name), m.id, kind,
                        m.paramCount + (m.resultVt != VT_EMPTY ? 1 : 0)});
    }
    return members;
}

} // namespace nv::object
