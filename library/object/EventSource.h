#pragma once
// The object's events: it is the container of one connection point, that of the
// dispinterface __NarravoxEvents, and follows its read-outs by calling the Invoke of every
// sink advised there. Sinks are called on the thread that reads; one that fails or goes
// away does not stop the read-out, and one may call back into the object.

#include "com/ComPtr.h"
#include "readout/ReadOutFollower.h"

#include <narravox/narravox.h>

namespace nv::object {

class EventSource final : public IConnectionPointContainer, public readout::ReadOutFollower {
public:
    // The owner is the object: its identity and its reference count are ours.
    explicit EventSource(IUnknown& owner);
    ~EventSource();
    EventSource(const EventSource&) = delete;
    EventSource& operator=(const EventSource&) = delete;

    // ---- IConnectionPointContainer ----
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT EnumConnectionPoints(IEnumConnectionPoints** ppEnum) override;
    HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) override;

    // ---- ReadOutFollower ----
    bool following() const override;
    void lineStarted(std::int32_t line, std::int32_t start, std::int32_t length) override;
    void wordStarted(std::int32_t start, std::int32_t length) override;

    // The read-out call is about to return hr. The thread's error text stays that of the
    // call, whatever the sinks call meanwhile.
    void readOutEnded(HRESULT hr);

private:
    class Point;

    IUnknown& owner_;
    com::ComPtr<Point> point_;
};

} // namespace nv::object
