#pragma once
// IUnknown for our own classes: a thread-safe reference count that deletes the object at
// zero, and QueryInterface over the list of interfaces a class answers. Every interface
// of one object is the same pointer (each class implements one interface table).

#include <narravox/com.h>

#include <atomic>
#include <initializer_list>

namespace nv::com {

template <typename Derived, typename Interface> class Unknown : public Interface {
public:
    ULONG AddRef() override { return refs_.fetch_add(1, std::memory_order_relaxed) + 1; }

    ULONG Release() override {
        const ULONG left = refs_.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (left == 0)
            delete static_cast<Derived*>(this);
        return left;
    }

protected:
    Unknown() = default;
    ~Unknown() = default;

    HRESULT answerInterface(REFIID riid, void** ppvObject, std::initializer_list<IID> answered) {
        if (!ppvObject)
            return E_POINTER;
        for (const IID& iid : answered) {
            if (IsEqualIID(riid, iid)) {
                *ppvObject = static_cast<Interface*>(this);
                AddRef();
                return S_OK;
            }
        }
        *ppvObject = nullptr;
        return E_NOINTERFACE;
    }

private:
    std::atomic<ULONG> refs_{1};
};

} // namespace nv::com
