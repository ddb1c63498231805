/* A foreign caller: it knows the object only as a pointer to a function table and calls
 * slots by their index, as a program written against the binary contract alone would. */
#include <narravox/com.h>
#include <narravox/version.h>

#include <string.h>

/* One type per argument shape; every argument is passed as an address, so void* serves all value
   types. */
typedef HRESULT (*WithPointer)(void* self, void* value);
typedef HRESULT (*WithNothing)(void* self);
typedef HRESULT (*WithTwo)(void* self, void* first, void* second);
typedef HRESULT (*WithThree)(void* self, void* first, void* second, void* third);
typedef HRESULT (*WithSeven)(void* self, void* a1, void* a2, void* a3, void* a4, void* a5, void* a6,
                             void* a7);
typedef HRESULT (*WithNine)(void* self, void* a1, void* a2, void* a3, void* a4, void* a5, void* a6,
                            void* a7, void* a8, void* a9);
typedef HRESULT (*Query)(void* self, const IID* iid, void** out);
typedef ULONG (*Count)(void* self);
typedef HRESULT (*IdsOfNames)(void* self, const IID* iid, LPOLESTR* names, UINT count, LCID lcid,
                              DISPID* ids);
typedef HRESULT (*InvokeFn)(void* self, DISPID id, const IID* iid, LCID lcid, WORD flags,
                            DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                            UINT* argError);

/* The object's first word points at its function table, where index 0 is QueryInterface. */
static void* slot(void* object, int index) {
    return (*(void***)object)[index];
}

/* Slot n of the interface sits after IUnknown's 3 and IDispatch's 4 entries. */
static WithPointer member(void* object, int n) {
    return (WithPointer)slot(object, 7 + n);
}

/* Counts expected up to its terminating zero, then compares the length and the code units; a null
   s has length 0 and matches only empty text. */
static int sameText(BSTR s, const OLECHAR* expected) {
    UINT n = 0;
    while (expected[n])
        ++n;
    return SysStringLen(s) == n && memcmp(s, expected, n * sizeof(OLECHAR)) == 0;
}

/* Answers NULL when every check passes; otherwise it returns the text of the first failed check
   and skips the later ones. The Invoke check at the end reads the 123 stored by the VoiceSpeed
   check, so the order matters. */
const char* foreign_caller_run(void* object) {
    void* dispatch = NULL;
    /* The returned pointer must be the object itself; Release through slot 2 then drops the
       reference that QueryInterface added. */
    if (((Query)slot(object, 0))(object, &IID_IDispatch, &dispatch) != S_OK || dispatch != object)
        return "QueryInterface(IID_IDispatch) gives the same pointer";
    ((Count)slot(object, 2))(dispatch);

    LONG speed = 123, speedBack = 0;
    if (member(object, 25)(object, &speed) != S_OK ||
        member(object, 28)(object, &speedBack) != S_OK || speedBack != 123)
        return "VoiceSpeed let (slot 25) and get (slot 28)";

    SHORT language = 2000, languageBack = 0;
    /* Let and get sit at different slot numbers, so a wrong table position shows up as a wrong or
       missing round-trip value. */
    if (member(object, 3)(object, &language) != S_OK ||
        member(object, 9)(object, &languageBack) != S_OK || languageBack != 2000)
        return "Language let (slot 3) and get (slot 9)";

    /* Non-ASCII text checks that the UTF-16 code units come back from the store unchanged. */
    BSTR text = SysAllocString(u"Grüße");
    BSTR back = NULL;
    HRESULT hr = member(object, 17)(object, &text);
    if (hr == S_OK)
        hr = member(object, 18)(object, &back);
    int same = hr == S_OK && sameText(back, u"Grüße");
    SysFreeString(text);
    /* Freed whether or not the get wrote back; SysFreeString accepts NULL. */
    SysFreeString(back);
    if (!same)
        return "TestText let (slot 17) and get (slot 18)";

    BSTR version = NULL;
    hr = member(object, 21)(object, &version);
    same = hr == S_OK && sameText(version, u"" NARRAVOX_VERSION_TEXT);
    SysFreeString(version);
    if (!same)
        return "Version get (slot 21)";

    /* Spelled in upper case, so a match shows the lookup ignores case; the id must equal the exact
       value expected for VoiceSpeed. */
    OLECHAR name[] = u"VOICESPEED";
    LPOLESTR names[1] = {name};
    DISPID id = 0;
    if (((IdsOfNames)slot(object, 5))(object, &IID_NULL, names, 1, 0, &id) != S_OK ||
        id != 0x68030006)
        return "GetIDsOfNames (index 5) ignores letter case";

    DISPPARAMS none = {NULL, NULL, 0, 0};
    VARIANT result;
    /* Starts the result as VT_EMPTY so Invoke has a clean variant to fill. */
    VariantInit(&result);
    hr = ((InvokeFn)slot(object, 6))(object, id, &IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result,
                                     NULL, NULL);
    if (hr != S_OK || result.vt != VT_I4 || result.lVal != 123)
        return "Invoke (index 6) reads VoiceSpeed";
    return NULL;
}

/* Calls every method slot once, in table order, with arguments that tell the calls apart;
 * the object records what reaches which member. */
const char* foreign_caller_call_methods(void* object) {
    BSTR path = SysAllocString(u"/agents");
    BSTR file = SysAllocString(u"Olo.acs");
    BSTR text = SysAllocString(u"Hi");
    BSTR mode = SysAllocString(u"{M}");
    BSTR brackets = SysAllocString(u"0101");
    BSTR textEx = SysAllocString(u"Ex");
    VARIANT_BOOL force = VARIANT_TRUE, noConvert = VARIANT_FALSE;
    LONG language = 0, options = 0; /* the dialogs' results: 2 Cancel, 3 NotOpened */
    LONG speed = 150, pitch = 100, volume = 65535;
    SHORT repeat = 2;
    const char* failure = NULL;

    /* Each call runs only if all the calls before it succeeded. The first failure is kept, and the
       strings are freed below in every case. */
    if (((WithTwo)slot(object, 7 + 0))(object, &path, &file) != S_OK)
        failure = "ShowAgent (slot 0)";
    else if (((WithNothing)slot(object, 7 + 6))(object) != S_OK)
        failure = "ShowAboutDlg (slot 6)";
    else if (((WithThree)slot(object, 7 + 10))(object, &force, &noConvert, &language) != S_OK ||
             language != 3)
        failure = "ShowLanguageDlg (slot 10) gives its result";
    else if (((WithNine)slot(object, 7 + 11))(object, &text, &path, &file, &mode, &speed, &pitch,
                                              &volume, &repeat, &brackets) != S_OK ||
             repeat != 9)
        failure = "ReadOut (slot 11) changes the caller's repeat count";
    else if (((WithSeven)slot(object, 7 + 12))(object, &textEx, &mode, &speed, &pitch, &volume,
                                               &repeat, &brackets) != (HRESULT)0x800A000D)
        failure = "ReadOutEx (slot 12) passes its failure on";
    else if (((WithPointer)slot(object, 7 + 13))(object, &options) != S_OK || options != 2)
        failure = "ShowOptionsDlg (slot 13) gives its result";
    else if (((WithNothing)slot(object, 7 + 16))(object) != S_OK)
        failure = "StopSpeaking (slot 16)";
    else if (((WithNothing)slot(object, 7 + 19))(object) != S_OK)
        failure = "HideAgent (slot 19)";
    else if (((WithNothing)slot(object, 7 + 20))(object) != S_OK)
        failure = "UnloadAgent (slot 20)";

    SysFreeString(path);
    SysFreeString(file);
    SysFreeString(text);
    SysFreeString(mode);
    SysFreeString(brackets);
    SysFreeString(textEx);
    return failure;
}
