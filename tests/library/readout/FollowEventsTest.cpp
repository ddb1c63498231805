/*
 * Tests the events the read-out object fires to connected sinks. A sink written in C
 * (follow_sink.h) is created for the object, advised, and records each event it is told as a
 * FollowEvent carrying its DISPID and arguments. The tests read text through the ReadOutTest
 * helpers and compare the counts of WordStarted, LineStarted and ReadOutEnded with the lines the
 * fake engine was asked to speak. Further cases check how the connection point answers wrong
 * arguments, also after its object is gone, and how FollowPositions maps a word of a cleaned line
 * back to a span of the caller's text.
 */
#include "ReadOutFixture.h"
#include "follow_sink.h"

#include "object/ClassFactory.h"
#include "readout/FollowPositions.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace {

using Events = std::vector<FollowEvent>;

class FollowEventsTest : public ReadOutTest {
protected:
    void SetUp() override {
        ReadOutTest::SetUp();
        // Time between words, so that a sink's act lands between two of them.
        engine->setMsPerWord(20);
    }

    // This is the raw object pointer the C sink functions take; the fixture's ComPtr keeps owning
    // the object.
    _Narravox* plain() { return object.get(); }

    // Copies the sink's recorded events into a vector: follow_sink_events gives the first event
    // and follow_sink_count gives how many there are.
    static Events events(const FollowSink* sink) {
        const FollowEvent* e = follow_sink_events(sink);
        return Events(e, e + follow_sink_count(sink));
    }
    // Counts the events carrying one DISPID, e.g. two LineStarted for the two-line text read
    // below.
    static int count(const Events& events, DISPID id) {
        return int(std::count_if(events.begin(), events.end(),
                                 [id](const FollowEvent& e) { return e.id == id; }));
    }
};

TEST_F(FollowEventsTest, ASinkWrittenInCHearsExactlyTheWordsOfTheText) {
    // No time per word here: this test checks only which words arrive.
    engine->setMsPerWord(0);
    // The C-side check returns null when it passes, or otherwise a message saying what differed;
    // the message is printed on failure.
    const char* failure = follow_sink_reads_the_words_of_the_text(plain());
    EXPECT_EQ(failure, nullptr) << failure;
}

// Whatever a sink does while it is told of a word, the read-out goes on or ends as a read-out
// would, and nothing is told to a sink that has gone.
TEST_F(FollowEventsTest, ASinkThatFailsStopsOrGoesAwayLeavesTheReadOutSound) {
    // The text is "one two three four\nfive six". A sink that answers E_FAIL is ignored: all six
    // words, both lines and the end are told. A stop ends the telling after two words and one
    // line, and the voice gets only that line. An unadvise also ends the telling after two words,
    // and no ReadOutEnded is told, yet the voice still gets both lines.
    const struct {
        const char* name;
        FollowSinkAct act;
        int words;           // told in all
        int lines;           // LineStarted told
        int ended;           // ReadOutEnded told
        qsizetype linesRead; // lines the voice was given
    } cases[] = {
        {"answers E_FAIL", FOLLOW_SINK_FAIL, 6, 2, 1, 2},
        {"stops the read-out", FOLLOW_SINK_STOP, 2, 1, 1, 1},
        {"unadvises itself", FOLLOW_SINK_UNADVISE, 2, 1, 0, 2},
        {"outlives its caller's reference", FOLLOW_SINK_DROP_CALLER, 6, 2, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Requests pile up on the fixture's fake engine; clearing them makes linesRead count this
        // case alone.
        engine->clearRequests();
        FollowSink* sink = follow_sink_new(plain(), c.act, 2);
        ASSERT_EQ(follow_sink_advise(sink), S_OK);
        EXPECT_EQ(readOut({"one two three four\nfive six"}), S_OK);
        const Events told = events(sink);
        EXPECT_EQ(count(told, DISPID_NarravoxEvents_WordStarted), c.words);
        EXPECT_EQ(count(told, DISPID_NarravoxEvents_LineStarted), c.lines);
        EXPECT_EQ(count(told, DISPID_NarravoxEvents_ReadOutEnded), c.ended);
        EXPECT_EQ(engine->requests().size(), c.linesRead);
        // A sink that unadvised itself is already disconnected, so only the other sinks are
        // unadvised here.
        if (c.act != FOLLOW_SINK_UNADVISE) {
            EXPECT_EQ(follow_sink_unadvise(sink), S_OK);
        }
        // A sink its caller let go of went with Unadvise, the object's reference being its last.
        if (c.act != FOLLOW_SINK_DROP_CALLER)
            follow_sink_release(sink);
    }
}

// The mode id belongs to no installed voice, so the read-out fails with E_INVALIDARG. The sink
// still gets ReadOutEnded as its last event, with that code as its first argument, and it calls
// back into the object while handling that event.
TEST_F(FollowEventsTest, ReadOutEndedToldTheResultAndTheReasonStaysTheCallers) {
    FollowSink* sink = follow_sink_new(plain(), FOLLOW_SINK_CALL_AT_END, 0);
    ASSERT_EQ(follow_sink_advise(sink), S_OK);
    const HRESULT hr = readOut({.text = "x", .modeId = "{00000000-0000-0000-0000-00000000BEEF}"});
    EXPECT_EQ(hr, E_INVALIDARG);
    const Events told = events(sink);
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back().id, DISPID_NarravoxEvents_ReadOutEnded);
    EXPECT_EQ(told.back().args[0], E_INVALIDARG);
    // The last error text still names the mode id given, even after the sink's nested call.
    EXPECT_TRUE(QString::fromUtf16(NvComLastErrorText()).contains("BEEF"))
        << "a sink's own call inside ReadOutEnded does not wipe the call's reason";
    EXPECT_EQ(follow_sink_unadvise(sink), S_OK);
    follow_sink_release(sink);
}

TEST_F(FollowEventsTest, ConnectionPointsAnswerMistakesWithTheirCodes) {
    nv::com::ComPtr<IConnectionPointContainer> container;
    // COM identity: IUnknown asked of the container and of the object must be the same pointer.
    ASSERT_EQ(object->QueryInterface(IID_IConnectionPointContainer, container.outVoid()), S_OK);
    // The container is the object: the same identity.
    nv::com::ComPtr<IUnknown> fromContainer, fromObject;
    ASSERT_EQ(container->QueryInterface(IID_IUnknown, fromContainer.outVoid()), S_OK);
    ASSERT_EQ(object->QueryInterface(IID_IUnknown, fromObject.outVoid()), S_OK);
    EXPECT_EQ(fromContainer.get(), fromObject.get());

    nv::com::ComPtr<IConnectionPoint> point;
    // Only the object's own events interface has a point. Asking for IDispatch finds none and
    // leaves the out pointer null.
    EXPECT_EQ(container->FindConnectionPoint(IID_IDispatch, point.out()), CONNECT_E_NOCONNECTION);
    EXPECT_EQ(point.get(), nullptr);
    EXPECT_EQ(container->FindConnectionPoint(DIID___NarravoxEvents, nullptr), E_POINTER);
    ASSERT_EQ(container->FindConnectionPoint(DIID___NarravoxEvents, point.out()), S_OK);
    IID iid{};
    EXPECT_EQ(point->GetConnectionInterface(&iid), S_OK);
    EXPECT_TRUE(IsEqualIID(iid, DIID___NarravoxEvents));
    nv::com::ComPtr<IConnectionPointContainer> back;
    EXPECT_EQ(point->GetConnectionPointContainer(back.out()), S_OK);
    EXPECT_EQ(back.get(), container.get());

    // The cookie starts non-zero, so the check below proves that a failed Advise writes 0 into it.
    DWORD cookie = 7;
    EXPECT_EQ(point->Advise(nullptr, &cookie), E_POINTER);
    EXPECT_EQ(cookie, 0u);
    // The class factory is an IUnknown that knows no IDispatch.
    nv::com::ComPtr<IUnknown> notASink;
    ASSERT_EQ(nv::object::getClassObject(CLSID_Narravox, IID_IUnknown, notASink.outVoid()), S_OK);
    EXPECT_EQ(point->Advise(notASink.get(), &cookie), CONNECT_E_CANNOTCONNECT);
    // No connection was ever made, so every cookie is unknown.
    EXPECT_EQ(point->Unadvise(12345), CONNECT_E_NOCONNECTION);
    EXPECT_EQ(container->EnumConnectionPoints(nullptr), E_NOTIMPL);

    // A point kept after its object has gone names no container and connects nothing.
    back.reset();
    // Every reference except the point's is released, the fixture's own last, so the object is
    // destroyed while the point lives on.
    container.reset();
    fromContainer.reset();
    fromObject.reset();
    object.reset();
    EXPECT_EQ(point->GetConnectionPointContainer(back.out()), E_UNEXPECTED);
    // A recording sink bound to no object is passed where Advise expects an IUnknown. Advise
    // refuses it with E_UNEXPECTED, so the test releases the sink itself.
    FollowSink* sink = follow_sink_new(nullptr, FOLLOW_SINK_RECORD, 0);
    EXPECT_EQ(point->Advise(reinterpret_cast<IUnknown*>(sink), &cookie), E_UNEXPECTED);
    follow_sink_release(sink);
}

// Each case builds FollowPositions from the whole text, the line as a view into it and the
// brackets mode, then maps a word given in cleaned-line units back to the text. For example, "(zz)
// ab" with "0111" cleans to " ab", so the word at 1 of length 2 lies at 5 in the text. "He(zz)llo"
// cleans to "Hello", so its word spans all 9 units, the removed bracket included. A start past the
// end, a negative start or a range with no letters gives nullopt, while a length past the end is
// cut: 1+9 becomes {1,1}.
TEST(FollowPositions, WordsOfTheCleanedLineAreFoundInTheCallersText) {
    const struct {
        const char* name;
        QString text;
        qsizetype lineStart, lineLength;
        QString brackets;
        qsizetype start, length; // in the cleaned line
        std::optional<nv::readout::TextSpan> span;
    } cases[] = {
        {"plain", "ab cd", 0, 5, "1111", 3, 2, nv::readout::TextSpan{3, 2}},
        {"second line", "x\nab cd", 2, 5, "1111", 3, 2, nv::readout::TextSpan{5, 2}},
        {"after a removed bracket", "(zz) ab", 0, 7, "0111", 1, 2, nv::readout::TextSpan{5, 2}},
        {"around a removed bracket", "He(zz)llo", 0, 9, "0111", 0, 5, nv::readout::TextSpan{0, 9}},
        {"punctuation trimmed", "\"Hi,\" she", 0, 9, "1111", 0, 5, nv::readout::TextSpan{1, 2}},
        {"bar removed", "a|b", 0, 3, "1111", 0, 2, nv::readout::TextSpan{0, 3}},
        {"past the end", "ab", 0, 2, "1111", 2, 1, std::nullopt},
        {"cut at the end", "ab", 0, 2, "1111", 1, 9, nv::readout::TextSpan{1, 1}},
        {"no letters", "a -- b", 0, 6, "1111", 2, 2, std::nullopt},
        {"negative", "ab", 0, 2, "1111", -1, 2, std::nullopt},
        {"empty line", "", 0, 0, "1111", 0, 1, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringView text(c.text);
        // The line must be a view into text itself, since line() reports its place as an offset
        // from the start of text.
        const nv::readout::FollowPositions positions(text, text.mid(c.lineStart, c.lineLength),
                                                     c.brackets);
        EXPECT_EQ(positions.line(), (nv::readout::TextSpan{c.lineStart, c.lineLength}));
        EXPECT_EQ(positions.word(c.start, c.length), c.span);
    }
}

} // namespace
