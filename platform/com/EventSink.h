#pragma once
// A late-bound sink of an object's events: it connects to the object's connection point
// for one outgoing dispinterface, answers for itself as that interface, IDispatch and
// IUnknown, and has no type information or names to give. The class deriving from it
// handles the events in Invoke.

#include "com/ComPtr.h"
#include "com/Unknown.h"

namespace nv::com {

template <typename Derived> class EventSink : public Unknown<Derived, IDispatch> {
public:
    // Connects to the events the source sends through `events`; false (and nothing to
    // undo) when it sends none.
    bool advise(IUnknown* source, REFIID events) {
        events_ = events;
        ComPtr<IConnectionPointContainer> container;
        ComPtr<IConnectionPoint> point;
        if (!source ||
            FAILED(source->QueryInterface(IID_IConnectionPointContainer, container.outVoid())) ||
            FAILED(container->FindConnectionPoint(events, point.out())) ||
            FAILED(point->Advise(static_cast<IDispatch*>(this), &cookie_)))
            return false;
        point_ = point;
        return true;
    }
    // Disconnects; nothing when not connected.
    void unadvise() {
        if (point_) {
            point_->Unadvise(cookie_);
            point_.reset();
        }
    }

    HRESULT QueryInterface(REFIID riid, void** ppvObject) override {
        return this->answerInterface(riid, ppvObject, {IID_IUnknown, IID_IDispatch, events_});
    }
    HRESULT GetTypeInfoCount(UINT* pctinfo) override {
        if (!pctinfo)
            return E_POINTER;
        *pctinfo = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) override {
        if (ppTInfo)
            *ppTInfo = nullptr;
        return DISP_E_BADINDEX;
    }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return DISP_E_UNKNOWNNAME;
    }

protected:
    EventSink() = default;
    ~EventSink() = default;

private:
    IID events_ = IID_IDispatch; // until advise names the events
    ComPtr<IConnectionPoint> point_;
    DWORD cookie_ = 0;
};

} // namespace nv::com
