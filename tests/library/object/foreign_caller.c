/* A foreign caller: it knows the object only as a pointer to a function table and calls
 * slots by their index, as a program written against the binary contract alone would. */
#include <narravox/com.h>
#include <narravox/version.h>

#include <string.h>

typedef HRESULT (*WithPointer)(void* self, void* value);
typedef HRESULT (*Query)(void* self, const IID* iid, void** out);
typedef ULONG (*Count)(void* self);
typedef HRESULT (*IdsOfNames)(void* self, const IID* iid, LPOLESTR* names, UINT count, LCID lcid,
                              DISPID* ids);
typedef HRESULT (*InvokeFn)(void* self, DISPID id, const IID* iid, LCID lcid, WORD flags,
                            DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                            UINT* argError);

static void* slot(void* object, int index) {
    return (*(void***)object)[index];
}

/* Slot n of the interface sits after IUnknown's 3 and IDispatch's 4 entries. */
static WithPointer member(void* object, int n) {
    return (WithPointer)slot(object, 7 + n);
}

static int sameText(BSTR s, const OLECHAR* expected) {
    UINT n = 0;
    while (expected[n])
        ++n;
    return SysStringLen(s) == n && memcmp(s, expected, n * sizeof(OLECHAR)) == 0;
}

const char* foreign_caller_run(void* object) {
    void* dispatch = NULL;
    if (((Query)slot(object, 0))(object, &IID_IDispatch, &dispatch) != S_OK || dispatch != object)
        return "QueryInterface(IID_IDispatch) gives the same pointer";
    ((Count)slot(object, 2))(dispatch);

    LONG speed = 123, speedBack = 0;
    if (member(object, 25)(object, &speed) != S_OK ||
        member(object, 28)(object, &speedBack) != S_OK || speedBack != 123)
        return "VoiceSpeed let (slot 25) and get (slot 28)";

    SHORT language = 2000, languageBack = 0;
    if (member(object, 3)(object, &language) != S_OK ||
        member(object, 9)(object, &languageBack) != S_OK || languageBack != 2000)
        return "Language let (slot 3) and get (slot 9)";

    BSTR text = SysAllocString(u"Grüße");
    BSTR back = NULL;
    HRESULT hr = member(object, 17)(object, &text);
    if (hr == S_OK)
        hr = member(object, 18)(object, &back);
    int same = hr == S_OK && sameText(back, u"Grüße");
    SysFreeString(text);
    SysFreeString(back);
    if (!same)
        return "TestText let (slot 17) and get (slot 18)";

    BSTR version = NULL;
    hr = member(object, 21)(object, &version);
    same = hr == S_OK && sameText(version, u"" NARRAVOX_VERSION_TEXT);
    SysFreeString(version);
    if (!same)
        return "Version get (slot 21)";

    OLECHAR name[] = u"VOICESPEED";
    LPOLESTR names[1] = {name};
    DISPID id = 0;
    if (((IdsOfNames)slot(object, 5))(object, &IID_NULL, names, 1, 0, &id) != S_OK ||
        id != 0x68030006)
        return "GetIDsOfNames (index 5) ignores letter case";

    DISPPARAMS none = {NULL, NULL, 0, 0};
    VARIANT result;
    VariantInit(&result);
    hr = ((InvokeFn)slot(object, 6))(object, id, &IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result,
                                     NULL, NULL);
    if (hr != S_OK || result.vt != VT_I4 || result.lVal != 123)
        return "Invoke (index 6) reads VoiceSpeed";
    return NULL;
}
