// A minimal in-process server for the loader tests: one class whose objects keep the
// library in use, and DllCanUnloadNow answering from that count.
#include <narravox/com.h>

#include <atomic>

namespace {

// {6B0D5C1E-3C43-4F59-8A0B-2F1A7D9E4C11}
NV_DEFINE_GUID(CLSID_TestObject, 0x6B0D5C1E, 0x3C43, 0x4F59, 0x8A, 0x0B, 0x2F, 0x1A, 0x7D, 0x9E,
               0x4C, 0x11);

std::atomic<int> liveObjects{0};

class TestObject final : public IUnknown {
public:
    TestObject() { ++liveObjects; }
    HRESULT QueryInterface(REFIID riid, void** ppv) override {
        if (!IsEqualIID(riid, IID_IUnknown)) {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        *ppv = this;
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++refs_; }
    ULONG Release() override {
        const ULONG left = --refs_;
        if (left == 0) {
            delete this;
            // Last: once the count is down, another thread may unload this library, so
            // no more of its code may run after this but the return.
            --liveObjects;
        }
        return left;
    }

private:
    std::atomic<ULONG> refs_{1};
};

class Factory final : public IClassFactory {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override {
        *ppv = (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IClassFactory)) ? this
                                                                                       : nullptr;
        return *ppv ? S_OK : E_NOINTERFACE;
    }
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
        if (outer)
            return CLASS_E_NOAGGREGATION;
        auto* object = new TestObject;
        const HRESULT hr = object->QueryInterface(riid, ppv);
        object->Release();
        return hr;
    }
    HRESULT LockServer(BOOL) override { return S_OK; }
};

Factory factory;

} // namespace

extern "C" __attribute__((visibility("default"))) HRESULT
DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv) {
    if (!IsEqualCLSID(clsid, CLSID_TestObject))
        return CLASS_E_CLASSNOTAVAILABLE;
    return factory.QueryInterface(riid, ppv);
}

extern "C" __attribute__((visibility("default"))) HRESULT DllCanUnloadNow() {
    return liveObjects == 0 ? S_OK : S_FALSE;
}
