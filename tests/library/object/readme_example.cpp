#include <narravox/narravox.h>

#include <cstdio>

int main(int argc, char**) {
    _Narravox* nv = nullptr;
    HRESULT hr = CoCreateInstance(CLSID_Narravox, nullptr, CLSCTX_INPROC_SERVER, IID__Narravox,
                                  reinterpret_cast<void**>(&nv));
    if (FAILED(hr)) {
        std::fprintf(stderr, "Narravox: %s\n", NvComErrorText(hr));
        return 1;
    }
    BSTR name = SysAllocString(u"My Editor");
    nv->put_WrapperName(&name); // arguments stay yours: free them
    SysFreeString(name);
    LONG speed = 150;
    nv->put_VoiceSpeed(&speed); // stored at once in the user's settings
    BSTR version = nullptr;
    nv->get_Version(&version); // results are yours too: "2.0.3"
    for (UINT i = 0; i < SysStringLen(version); ++i)
        std::putchar(static_cast<char>(version[i]));
    SysFreeString(version);
    if (argc > 1) { // read a text aloud; nullptr for the optional arguments
        BSTR text = SysAllocString(u"Hello from C++.");
        hr = nv->ReadOut(&text, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr);
        SysFreeString(text);
    }
    nv->Release();
    return FAILED(hr) ? 1 : 0;
}
