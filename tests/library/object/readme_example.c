/*
 * Creates the library object in process through COM, reads its language code in the C vtable call
 * style, prints it when the read succeeds, and returns 1 if creation or the read fails.
 */
#include <narravox/narravox.h>

#include <stdio.h>

int main(void) {
    _Narravox* nv = NULL;
    HRESULT hr =
        CoCreateInstance(&CLSID_Narravox, NULL, CLSCTX_INPROC_SERVER, &IID__Narravox, (void**)&nv);
    if (FAILED(hr)) {
        fprintf(stderr, "Narravox: %s\n", NvComErrorText(hr));
        return 1;
    }
    SHORT language = 0;
    hr = nv->lpVtbl->get_Language(nv, &language); /* -1 until a language is chosen */
    if (SUCCEEDED(hr))
        printf("language %d\n", language);
    nv->lpVtbl->Release(nv);
    return FAILED(hr) ? 1 : 0;
}
