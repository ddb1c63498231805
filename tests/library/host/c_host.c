/* A host with no Qt in it: a plain C program that opens the library's language and options
 * dialogs. Someone (the test's script) closes each with Escape; both must answer Cancel. */
#include <narravox/narravox.h>

#include <stdio.h>

int main(void) {
    _Narravox* nv = NULL;
    HRESULT hr =
        CoCreateInstance(&CLSID_Narravox, NULL, CLSCTX_INPROC_SERVER, &IID__Narravox, (void**)&nv);
    if (FAILED(hr)) {
        fprintf(stderr, "create: %s\n", NvComErrorText(hr));
        return 1;
    }
    SHORT english = 1000;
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
