/* A host with no Qt in it: a plain C program that opens the library's language and options
 * dialogs. Someone (the test's script) closes each with Escape; both must answer Cancel.
 * With the arguments "readout TEXT AGENTPATH AGENTFILE MODEID" it has that character read
 * TEXT with that voice instead, a window that closes by itself. */
#include <narravox/narravox.h>

#include <stdio.h>
#include <string.h>

/* ASCII is enough here. */
static BSTR bstr(const char* text) {
    OLECHAR wide[512];
    size_t n = 0;
    for (; text[n] && n + 1 < sizeof wide / sizeof wide[0]; ++n)
        wide[n] = (OLECHAR)(unsigned char)text[n];
    wide[n] = 0;
    return SysAllocString(wide);
}

static int readOut(_Narravox* nv, const char* text, const char* agentPath, const char* agentFile,
                   const char* modeId) {
    /* Each by reference, so one each; the brackets as stored. */
    BSTR body = bstr(text), path = bstr(agentPath), file = bstr(agentFile), mode = bstr(modeId),
         brackets = SysAllocString(u"");
    LONG speed = 150, pitch = 100, volume = 65535;
    SHORT repeat = -1;
    HRESULT hr = nv->lpVtbl->ReadOut(nv, &body, &path, &file, &mode, &speed, &pitch, &volume,
                                     &repeat, &brackets);
    SysFreeString(body);
    SysFreeString(path);
    SysFreeString(file);
    SysFreeString(mode);
    SysFreeString(brackets);
    nv->lpVtbl->Release(nv);
    if (FAILED(hr)) {
        fprintf(stderr, "readout: %s\n", NvComErrorText(hr));
        return 1;
    }
    return 0;
}

int main(int argc, char** argv) {
    _Narravox* nv = NULL;
    HRESULT hr =
        CoCreateInstance(&CLSID_Narravox, NULL, CLSCTX_INPROC_SERVER, &IID__Narravox, (void**)&nv);
    if (FAILED(hr)) {
        fprintf(stderr, "create: %s\n", NvComErrorText(hr));
        return 1;
    }
    SHORT english = 1000;
    if (argc == 6 && strcmp(argv[1], "readout") == 0) {
        /* The language set, so no language question comes first. */
        nv->lpVtbl->put_Language(nv, &english);
        return readOut(nv, argv[2], argv[3], argv[4], argv[5]);
    }
    VARIANT_BOOL force = VARIANT_TRUE, noConvert = VARIANT_TRUE;
    ClickButtons language = OK, options = OK;
    hr = nv->lpVtbl->put_Language(nv, &english);
    if (SUCCEEDED(hr))
        hr = nv->lpVtbl->ShowLanguageDlg(nv, &force, &noConvert, &language);
    if (SUCCEEDED(hr))
        hr = nv->lpVtbl->ShowOptionsDlg(nv, &options);
    nv->lpVtbl->Release(nv);
    printf("language %d options %d\n", (int)language, (int)options);
    if (FAILED(hr)) {
        fprintf(stderr, "dialogs: %s\n", NvComErrorText(hr));
        return 1;
    }
    return language == Cancel && options == Cancel ? 0 : 1;
}
