#pragma once
// The class factory DllGetClassObject hands out for CLSID_Narravox.

#include "com/Unknown.h"
#include <narravox/narravox.h>

namespace nv::object {

class ClassFactory final : public com::Unknown<ClassFactory, IClassFactory> {
public:
    // A new factory with one reference.
    static ClassFactory* create();

    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    HRESULT CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppvObject) override;
    HRESULT LockServer(BOOL fLock) override;

private:
    friend class com::Unknown<ClassFactory, IClassFactory>;
    ClassFactory();
    ~ClassFactory();
};

// How many objects, class factories and LockServer locks of this library are alive in the
// process; DllCanUnloadNow answers from it. Process-wide by nature (the loader unloads the
// library for the whole process), hence atomic.
namespace ServerLock {
void add();
void remove();
bool inUse();
} // namespace ServerLock

// DllGetClassObject's work: a factory for CLSID_Narravox, CLASS_E_CLASSNOTAVAILABLE else.
HRESULT getClassObject(REFCLSID rclsid, REFIID riid, void** ppv);

} // namespace nv::object
