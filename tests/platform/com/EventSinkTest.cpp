// The base of our event sinks: connecting to a source's events, answering for the events'
// interface, and letting go of the connection again.
#include "com/EventSink.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// {5A0F6E1C-2B7D-4C39-9E51-0D8A3F6B7C21}
const IID DIID_TestEvents = {
    0x5A0F6E1C, 0x2B7D, 0x4C39, {0x9E, 0x51, 0x0D, 0x8A, 0x3F, 0x6B, 0x7C, 0x21}};

// Counts every dispatch call it receives. The constructor and destructor are private, so objects
// come only from create() on the heap, and apart from the class itself only the befriended
// Unknown<CountingSink, IDispatch> can construct or destroy one.
class CountingSink final : public nv::com::EventSink<CountingSink> {
public:
    static CountingSink* create() { return new CountingSink; }
    int calls = 0;
    // Every call counts and succeeds, whatever the dispatch id or arguments.
    HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        ++calls;
        return S_OK;
    }

private:
    friend class nv::com::Unknown<CountingSink, IDispatch>;
    CountingSink() = default;
    ~CountingSink() = default;
};

// A source of TestEvents with one connection point; what it lacks or refuses is set per case.
class FakeSource : public IConnectionPointContainer, public IConnectionPoint {
public:
    // Each flag, when cleared, makes one step of connecting fail: answering for
    // IConnectionPointContainer, finding the TestEvents point, or accepting the sink in Advise.
    bool isContainer = true, hasPoint = true, acceptsSink = true;
    // Holds the interface that Advise got from the sink's QueryInterface, and with it one
    // reference, until Unadvise releases it and clears the pointer.
    IUnknown* sink = nullptr;
    // Last cookie passed to Unadvise; it stays 0 unless Unadvise ran, since Advise only ever hands
    // out 42.
    DWORD unadvised = 0;

    HRESULT QueryInterface(REFIID riid, void** object) override {
        if (IsEqualIID(riid, IID_IConnectionPointContainer) && isContainer) {
            *object = static_cast<IConnectionPointContainer*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The counts are fixed and Release deletes nothing.
    ULONG AddRef() override { return 2; } // lives on the stack
    ULONG Release() override { return 1; }
    HRESULT EnumConnectionPoints(IEnumConnectionPoints**) override { return E_NOTIMPL; }
    // The point is the source object itself, handed out without AddRef because its counts are
    // fixed.
    HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** point) override {
        if (!hasPoint || !IsEqualIID(riid, DIID_TestEvents))
            return CONNECT_E_NOCONNECTION;
        *point = this;
        return S_OK;
    }
    HRESULT GetConnectionInterface(IID*) override { return E_NOTIMPL; }
    HRESULT GetConnectionPointContainer(IConnectionPointContainer**) override { return E_NOTIMPL; }
    // Takes the sink as the events' interface, as a real source does.
    HRESULT Advise(IUnknown* unknown, DWORD* cookie) override {
        // The sink is asked for DIID_TestEvents rather than taken as given, so a sink that does
        // not answer for the events' interface is refused with CONNECT_E_CANNOTCONNECT.
        if (!acceptsSink ||
            FAILED(unknown->QueryInterface(DIID_TestEvents, reinterpret_cast<void**>(&sink))))
            return CONNECT_E_CANNOTCONNECT;
        *cookie = 42;
        return S_OK;
    }
    HRESULT Unadvise(DWORD cookie) override {
        unadvised = cookie;
        if (sink)
            std::exchange(sink, nullptr)->Release();
        return S_OK;
    }
    HRESULT EnumConnections(IEnumConnections**) override { return E_NOTIMPL; }
};

TEST(EventSink, ConnectsAnsweringForTheEventsAndLetsGoOnUnadvise) {
    FakeSource source;
    CountingSink* sink = CountingSink::create();
    ASSERT_TRUE(sink->advise(static_cast<IConnectionPointContainer*>(&source), DIID_TestEvents));
    // The pointer the source got for the events' interface equals the sink's IUnknown, so the sink
    // answers for DIID_TestEvents with itself.
    ASSERT_EQ(source.sink, static_cast<IUnknown*>(sink));
    // Worked count: create leaves 1, the source's QueryInterface in Advise adds 1 for 2, and this
    // AddRef makes 3; the Release below takes it back to 2.
    EXPECT_EQ(sink->AddRef(), 3u) << "the source holds one reference";
    sink->Release();

    sink->unadvise();
    EXPECT_EQ(source.unadvised, 42u);
    EXPECT_EQ(source.sink, nullptr);
    sink->unadvise(); // a second time is nothing
    // unadvise made the source release its reference, so the count is back at 1 and this Release
    // reaches 0 and destroys the sink.
    EXPECT_EQ(sink->Release(), 0u);
}

// Each case breaks one step of connecting; after the refusal, unadvise must not reach the source
// and the sink must hold no extra reference.
TEST(EventSink, ASourceWithoutTheEventsIsRefusedWithNothingToUndo) {
    const struct {
        const char* name;
        bool isContainer, hasPoint, acceptsSink;
    } cases[] = {
        {"not a container", false, true, true},
        {"no such point", true, false, true},
        {"sink refused", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSource source;
        source.isContainer = c.isContainer;
        source.hasPoint = c.hasPoint;
        source.acceptsSink = c.acceptsSink;
        CountingSink* sink = CountingSink::create();
        EXPECT_FALSE(
            sink->advise(static_cast<IConnectionPointContainer*>(&source), DIID_TestEvents));
        sink->unadvise();
        // 42 would mean unadvise called Unadvise with the cookie of a connection that was never
        // made.
        EXPECT_EQ(source.unadvised, 0u) << "nothing was connected";
        // Reaching 0 here shows no reference was left with the source by the failed advise.
        EXPECT_EQ(sink->Release(), 0u);
    }
    CountingSink* sink = CountingSink::create();
    // A null container is refused as well.
    EXPECT_FALSE(sink->advise(nullptr, DIID_TestEvents));
    sink->Release();
}

TEST(EventSink, HasNoTypeInformationOrNames) {
    CountingSink* sink = CountingSink::create();
    UINT count = 7;
    EXPECT_EQ(sink->GetTypeInfoCount(&count), S_OK);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(sink->GetTypeInfoCount(nullptr), E_POINTER);
    ITypeInfo* info = reinterpret_cast<ITypeInfo*>(sink);
    EXPECT_EQ(sink->GetTypeInfo(0, 0, &info), DISP_E_BADINDEX);
    EXPECT_EQ(info, nullptr);
    DISPID id = 0;
    EXPECT_EQ(sink->GetIDsOfNames(IID_NULL, nullptr, 0, 0, &id), DISP_E_UNKNOWNNAME);
    sink->Release();
}

} // namespace
