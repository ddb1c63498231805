/*
 * Hands out class factories for the single class CLSID_Narravox and keeps the module's server lock
 * count. The count goes up for each live factory and each LockServer(TRUE), and down in the
 * destructor and LockServer(FALSE); inUse reports a nonzero count. getClassObject makes a new
 * factory per request, asks it for the wanted interface and then releases its own reference.
 * CreateInstance turns down aggregation and also answers through QueryInterface, and both entry
 * points run inside com::guarded.
 */
#include "object/ClassFactory.h"

#include "com/ComGuard.h"
#include "object/Narravox.h"

#include <atomic>
#include <new>

namespace nv::object {

namespace ServerLock {

namespace {
std::atomic<long> count{0};
}

void add() {
    count.fetch_add(1, std::memory_order_relaxed);
}

void remove() {
    // The release ordering on the decrement pairs with the acquire in inUse, so a zero seen there
    // comes after the released holders' earlier work.
    count.fetch_sub(1, std::memory_order_acq_rel);
}

bool inUse() {
    return count.load(std::memory_order_acquire) != 0;
}

} // namespace ServerLock

namespace {
// Declared ahead so getClassObject can call it before its definition below.
HRESULT classObject(REFCLSID rclsid, REFIID riid, void** ppv);
}

ClassFactory::ClassFactory() {
    ServerLock::add();
}

ClassFactory::~ClassFactory() {
    ServerLock::remove();
}

ClassFactory* ClassFactory::create() {
    // nothrow new gives null on failure, which the callers turn into E_OUTOFMEMORY.
    return new (std::nothrow) ClassFactory;
}

HRESULT ClassFactory::QueryInterface(REFIID riid, void** ppvObject) {
    return answerInterface(riid, ppvObject, {IID_IUnknown, IID_IClassFactory});
}

HRESULT ClassFactory::CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppvObject) {
    return com::guarded([&] {
        if (!ppvObject)
            return E_POINTER;
        *ppvObject = nullptr;
        if (pUnkOuter)
            return CLASS_E_NOAGGREGATION;
        auto object = Narravox::create();
        if (!object)
            return E_OUTOFMEMORY;
        return object->QueryInterface(riid, ppvObject);
    });
}

HRESULT ClassFactory::LockServer(BOOL fLock) {
    if (fLock)
        ServerLock::add();
    else
        ServerLock::remove();
    return S_OK;
}

HRESULT getClassObject(REFCLSID rclsid, REFIID riid, void** ppv) {
    return com::guarded([&] { return classObject(rclsid, riid, ppv); });
}

namespace {

HRESULT classObject(REFCLSID rclsid, REFIID riid, void** ppv) {
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    // Any other class id gets CLASS_E_CLASSNOTAVAILABLE and no factory is made.
    if (!IsEqualCLSID(rclsid, CLSID_Narravox))
        return CLASS_E_CLASSNOTAVAILABLE;
    ClassFactory* factory = ClassFactory::create();
    if (!factory)
        return E_OUTOFMEMORY;
    const HRESULT hr = factory->QueryInterface(riid, ppv);
    // Drops the reference from create; only the one handed out by a successful QueryInterface
    // remains.
    factory->Release();
    return hr;
}

} // namespace

} // namespace nv::object
