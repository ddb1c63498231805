/*
 * The COM class factory for CLSID_Narravox. getClassObject makes a factory, hands out the
 * interface asked for and drops its own reference; CreateInstance makes Narravox objects and
 * refuses aggregation. Each factory, like each LockServer(TRUE), holds the server lock until it is
 * destroyed or unlocked.
 */
#include "core/ClassFactory.h"

#include "core/Narravox.h"
#include "core/ServerLock.h"

#include <new>

namespace nv::core {

ClassFactory::ClassFactory() {
    ServerLock::add();
}

ClassFactory::~ClassFactory() {
    ServerLock::remove();
}

ClassFactory* ClassFactory::create() {
    return new (std::nothrow) ClassFactory;
}

HRESULT ClassFactory::QueryInterface(REFIID riid, void** ppvObject) {
    if (!ppvObject)
        return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IClassFactory)) {
        *ppvObject = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    *ppvObject = nullptr;
    return E_NOINTERFACE;
}

ULONG ClassFactory::AddRef() {
    return refs_.fetch_add(1, std::memory_order_relaxed) + 1;
}

ULONG ClassFactory::Release() {
    // acq_rel makes earlier writes from every thread visible to the thread that reaches zero,
    // before it deletes.
    const ULONG left = refs_.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0)
        delete this;
    return left;
}

HRESULT ClassFactory::CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppvObject) {
    if (!ppvObject)
        return E_POINTER;
    *ppvObject = nullptr;
    if (pUnkOuter)
        return CLASS_E_NOAGGREGATION;
    auto object = Narravox::create();
    if (!object)
        return E_OUTOFMEMORY;
    return object->QueryInterface(riid, ppvObject);
}

HRESULT ClassFactory::LockServer(BOOL fLock) {
    if (fLock)
        ServerLock::add();
    else
        ServerLock::remove();
    return S_OK;
}

HRESULT getClassObject(REFCLSID rclsid, REFIID riid, void** ppv) {
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (!IsEqualCLSID(rclsid, CLSID_Narravox))
        return CLASS_E_CLASSNOTAVAILABLE;
    ClassFactory* factory = ClassFactory::create();
    if (!factory)
        return E_OUTOFMEMORY;
    // The factory starts with one reference. QueryInterface adds the caller's reference and
    // Release drops the creation one, so a failed query destroys the factory.
    const HRESULT hr = factory->QueryInterface(riid, ppv);
    factory->Release();
    return hr;
}

} // namespace nv::core
