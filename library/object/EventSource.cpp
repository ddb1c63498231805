/*
 * Implements the object's one connection point and the container that hands it out. EventSource
 * passes its IUnknown calls to the owning object and makes one Point when it is built; if that
 * allocation fails, FindConnectionPoint answers E_OUTOFMEMORY and every event call does nothing.
 * Point keeps the advised sinks under a mutex. Each fire works from a snapshot of that list and
 * calls the sinks with the lock released, so a sink may Advise, Unadvise or call back into the
 * object while it runs. When EventSource is destroyed it detaches the Point and drops all its
 * sinks, so a caller still holding the Point gets E_UNEXPECTED from then on.
 */
#include "object/EventSource.h"

#include "com/ComGuard.h"
#include "com/Unknown.h"

#include <array>
#include <mutex>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace nv::object {

// The connection point. It may outlive the object (a caller can keep it): then it has no
// container to name, and nothing is ever sent through it again.
class EventSource::Point final : public com::Unknown<Point, IConnectionPoint> {
public:
    explicit Point(IConnectionPointContainer* container) : container_(container) {}

    void forgetContainer() {
        // The sinks are moved into this local so they are released after the lock is dropped.
        // Releasing a sink may call back into this point, and that callback would try to take
        // mutex_ again on the same thread.
        std::vector<Sink> gone;
        {
            std::lock_guard lock(mutex_);
            container_ = nullptr;
            gone.swap(sinks_);
        }
    }

    HRESULT QueryInterface(REFIID riid, void** ppvObject) override {
        return answerInterface(riid, ppvObject, {IID_IUnknown, IID_IConnectionPoint});
    }

    HRESULT GetConnectionInterface(IID* pIID) override {
        if (!pIID)
            return E_POINTER;
        *pIID = DIID___NarravoxEvents;
        return S_OK;
    }

    HRESULT GetConnectionPointContainer(IConnectionPointContainer** ppCPC) override {
        if (!ppCPC)
            return E_POINTER;
        std::lock_guard lock(mutex_);
        *ppCPC = container_;
        // *ppCPC was set before this check, so once the container is gone the caller receives null
        // along with E_UNEXPECTED.
        if (!container_)
            return E_UNEXPECTED;
        container_->AddRef();
        return S_OK;
    }

    HRESULT Advise(IUnknown* pUnkSink, DWORD* pdwCookie) override {
        return com::guarded([&] {
            if (!pdwCookie)
                return E_POINTER;
            *pdwCookie = 0;
            if (!pUnkSink)
                return E_POINTER;
            com::ComPtr<IDispatch> sink;
            // Either the events dispinterface or plain IDispatch will do, because events are only
            // ever delivered through Invoke with their DISPIDs.
            if (FAILED(pUnkSink->QueryInterface(DIID___NarravoxEvents, sink.outVoid())) &&
                FAILED(pUnkSink->QueryInterface(IID_IDispatch, sink.outVoid())))
                return CONNECT_E_CANNOTCONNECT;
            // A QueryInterface that reports success but returns null is refused as well.
            if (!sink)
                return CONNECT_E_CANNOTCONNECT;
            std::lock_guard lock(mutex_);
            // Once forgetContainer has run, no new sink is taken, since nothing would ever be sent
            // to it.
            if (!container_)
                return E_UNEXPECTED;
            // Cookie 0 is never handed out, because 0 is what a failure writes. Example: when
            // lastCookie_ is 0xFFFFFFFF, the first increment wraps it to 0 and the second makes it
            // 1.
            const DWORD cookie = ++lastCookie_ == 0 ? ++lastCookie_ : lastCookie_;
            sinks_.push_back({cookie, std::move(sink)});
            *pdwCookie = cookie;
            return S_OK;
        });
    }

    HRESULT Unadvise(DWORD dwCookie) override {
        com::ComPtr<IDispatch> gone; // released outside the lock: the sink may call us
        {
            std::lock_guard lock(mutex_);
            for (auto it = sinks_.begin(); it != sinks_.end(); ++it) {
                if (it->cookie == dwCookie) {
                    gone = std::move(it->sink);
                    sinks_.erase(it);
                    // The lock was declared after gone, so returning here unlocks first and only
                    // then releases the sink.
                    return S_OK;
                }
            }
        }
        // A cookie that was never handed out or is already removed, including 0, ends up here.
        return CONNECT_E_NOCONNECTION;
    }

    HRESULT EnumConnections(IEnumConnections** ppEnum) override {
        if (ppEnum)
            *ppEnum = nullptr;
        return E_NOTIMPL;
    }

    bool advised() const {
        std::lock_guard lock(mutex_);
        return !sinks_.empty();
    }

    // Calls every sink advised now, skipping one unadvised by an earlier one meanwhile. This
    // runs for every word heard: with nobody advised it only looks, and the arguments stay on
    // the stack.
    template <size_t N> void fire(DISPID id, const LONG (&arguments)[N]) {
        std::vector<Sink> sinks;
        {
            std::lock_guard lock(mutex_);
            if (sinks_.empty())
                return;
            // The snapshot lets sinks Advise or Unadvise during the calls; a sink added meanwhile
            // is not called in this round.
            sinks = sinks_;
        }
        // Arguments go last to first, as DISPPARAMS holds them.
        std::array<VARIANT, N> values;
        for (size_t i = 0; i < N; ++i) {
            // Example: lineStarted's {line, start, length} gives values[2] = line, values[1] =
            // start and values[0] = length.
            VARIANT& v = values[N - 1 - i];
            VariantInit(&v);
            v.vt = VT_I4;
            v.lVal = arguments[i];
        }
        for (const Sink& sink : sinks) {
            if (!stillAdvised(sink.cookie))
                continue;
            // A copy each time: a sink may change what it was given.
            std::array<VARIANT, N> copy = values;
            // The DISPPARAMS carries positional arguments only, with no named ones.
            DISPPARAMS params{copy.data(), nullptr, UINT(N), 0};
            // What a sink answers, or throws, is its own affair: the read-out goes on.
            com::guarded([&] {
                sink.sink->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr,
                                  nullptr);
                return S_OK;
            });
        }
    }

private:
    friend class com::Unknown<Point, IConnectionPoint>;
    // The destructor is private, so only Unknown's reference counting can delete a Point.
    ~Point() = default;

    struct Sink {
        DWORD cookie = 0;
        com::ComPtr<IDispatch> sink;
    };

    bool stillAdvised(DWORD cookie) const {
        std::lock_guard lock(mutex_);
        for (const Sink& s : sinks_) {
            if (s.cookie == cookie)
                return true;
        }
        return false;
    }

    mutable std::mutex mutex_;
    IConnectionPointContainer* container_;
    std::vector<Sink> sinks_;
    // lastCookie_ is read and written only while mutex_ is held.
    DWORD lastCookie_ = 0;
};

// Passing this gives Point the container by its IConnectionPointContainer base. point_ stays null
// if allocation fails, and every member checks for that.
EventSource::EventSource(IUnknown& owner) : owner_(owner), point_(new (std::nothrow) Point(this)) {}

EventSource::~EventSource() {
    // The Point is detached before point_ drops this object's reference, so any reference a caller
    // still keeps points at a Point with no container.
    if (point_)
        point_->forgetContainer();
}

// The container has no identity of its own: QueryInterface, AddRef and Release all belong to the
// owner.
HRESULT EventSource::QueryInterface(REFIID riid, void** ppvObject) {
    return owner_.QueryInterface(riid, ppvObject);
}

ULONG EventSource::AddRef() {
    return owner_.AddRef();
}

ULONG EventSource::Release() {
    return owner_.Release();
}

HRESULT EventSource::EnumConnectionPoints(IEnumConnectionPoints** ppEnum) {
    if (ppEnum)
        *ppEnum = nullptr;
    return E_NOTIMPL;
}

HRESULT EventSource::FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) {
    if (!ppCP)
        return E_POINTER;
    *ppCP = nullptr;
    // __NarravoxEvents is the only outgoing interface this container serves.
    if (!IsEqualIID(riid, DIID___NarravoxEvents))
        return CONNECT_E_NOCONNECTION;
    if (!point_)
        return E_OUTOFMEMORY;
    // The caller gets its own reference, and point_ keeps holding the object's reference.
    point_->AddRef();
    *ppCP = point_.get();
    return S_OK;
}

bool EventSource::following() const {
    return point_ && point_->advised();
}

void EventSource::lineStarted(std::int32_t line, std::int32_t start, std::int32_t length) {
    // The braced list binds to fire's array parameter, so N is 3 here and 2 in wordStarted.
    if (point_)
        point_->fire(DISPID_NarravoxEvents_LineStarted, {line, start, length});
}

void EventSource::wordStarted(std::int32_t start, std::int32_t length) {
    if (point_)
        point_->fire(DISPID_NarravoxEvents_WordStarted, {start, length});
}

void EventSource::readOutEnded(HRESULT hr) {
    if (!following())
        return;
    // The thread's error text is saved before the sinks run, because their Invoke calls may change
    // it. It is copied into a string the sinks cannot touch, and both an empty text and no text
    // are restored as null.
    const LPCOLESTR reason = NvComLastErrorText();
    const std::u16string kept = reason ? std::u16string(reason) : std::u16string();
    point_->fire(DISPID_NarravoxEvents_ReadOutEnded, {hr});
    NvComSetLastErrorText(kept.empty() ? nullptr : kept.c_str());
}

} // namespace nv::object
