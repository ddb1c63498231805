#pragma once
// The class factory DllGetClassObject hands out for CLSID_Narravox.

#include "narravox/narravox.h"

#include <atomic>

namespace nv::core {

class ClassFactory final : public IClassFactory {
public:
    // A new factory with one reference.
    static ClassFactory* create();

    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppvObject) override;
    HRESULT LockServer(BOOL fLock) override;

private:
    ClassFactory();
    ~ClassFactory();

    std::atomic<ULONG> refs_{1};
};

// DllGetClassObject's work: a factory for CLSID_Narravox, CLASS_E_CLASSNOTAVAILABLE else.
HRESULT getClassObject(REFCLSID rclsid, REFIID riid, void** ppv);

} // namespace nv::core
