// The editor follows a read-out: the spoken word and its line highlighted in the document,
// kept in view, and the line in the status line.
#include "ConsoleTestSupport.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

#include <optional>
#include <utility>
#include <vector>

namespace nv::console::test {
namespace {

// The object's side of the events: one connection point for one sink.
class FakeEvents : public IConnectionPointContainer, public IConnectionPoint {
public:
    // The console's sink from the last Advise, holding the reference its QueryInterface took, and
    // null after Unadvise.
    IDispatch* sink = nullptr;

    // IUnknown of both: the object is not deleted by its references (it lives on the stack).
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    // Fixed answers, no counting: nothing here is freed by a Release.
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    HRESULT EnumConnectionPoints(IEnumConnectionPoints**) override { return E_NOTIMPL; }
    // One object serves as container and point: only the events interface is found, and it is this
    // object.
    HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** point) override {
        if (!IsEqualIID(riid, DIID___NarravoxEvents))
            return CONNECT_E_NOCONNECTION;
        *point = this;
        return S_OK;
    }
    HRESULT GetConnectionInterface(IID*) override { return E_NOTIMPL; }
    HRESULT GetConnectionPointContainer(IConnectionPointContainer**) override { return E_NOTIMPL; }
    // Asks the given sink for IDispatch, the interface fire calls through; the cookie is 1 as
    // there is one sink.
    HRESULT Advise(IUnknown* unknown, DWORD* cookie) override {
        if (FAILED(unknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&sink))))
            return CONNECT_E_CANNOTCONNECT;
        *cookie = 1;
        return S_OK;
    }
    // Gives back the reference Advise took and clears sink, so a second Unadvise fails with
    // CONNECT_E_NOCONNECTION.
    HRESULT Unadvise(DWORD) override {
        if (!sink)
            return CONNECT_E_NOCONNECTION;
        std::exchange(sink, nullptr)->Release();
        return S_OK;
    }
    HRESULT EnumConnections(IEnumConnections**) override { return E_NOTIMPL; }

    // Invoke takes positional arguments last first, so they are stored in reverse: {0, 0, 11}
    // becomes rgvarg[0] = 11, rgvarg[1] = 0, rgvarg[2] = 0, each a VT_I4.
    void fire(DISPID id, const std::vector<LONG>& arguments) {
        // An ASSERT here ends only fire, which then sends nothing.
        ASSERT_NE(sink, nullptr);
        std::vector<VARIANT> values(arguments.size());
        size_t at = values.size();
        for (LONG value : arguments) {
            VariantInit(&values[--at]);
            values[at].vt = VT_I4;
            values[at].lVal = value;
        }
        // No named arguments and no result are passed; the sink must answer S_OK.
        DISPPARAMS params{values.data(), nullptr, UINT(values.size()), 0};
        EXPECT_EQ(
            sink->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr),
            S_OK);
    }
};

using Range = std::optional<std::pair<int, int>>;

class FollowReadingTest : public ConsoleTest {
protected:
    void SetUp() override {
        ConsoleTest::SetUp();
        // Set after the base setup so the console's connection-point query finds this container;
        // TearDown takes it away before the base teardown, in reverse order.
        fake.events = &events;
    }
    void TearDown() override {
        fake.events = nullptr;
        ConsoleTest::TearDown();
    }

    // The highlighted ranges, line first then word, as the editor shows them.
    static std::pair<Range, Range> highlighted(const frmMain& window) {
        Range line, word;
        for (const QTextEdit::ExtraSelection& s : window.editor()->extraSelections()) {
            const Range range = std::pair{s.cursor.selectionStart(), s.cursor.selectionEnd()};
            // The two are told apart by brush: the line's format sets no foreground, the word's
            // does. A kind that is absent stays nullopt.
            if (s.format.foreground().style() == Qt::NoBrush)
                line = range;
            else
                word = range;
        }
        return {line, word};
    }

    FakeEvents events;
};

TEST_F(FollowReadingTest, TheSpokenWordAndItsLineAreHighlightedAsEachEventArrives) {
    const auto window = start();
    window->show();
    window->editor()->setPlainText(QStringLiteral("Hello world\nagain here"));
    // The document has "again here" at 12..22, but the sent text ends the first line with CR LF,
    // so there it starts at 13: event offsets are in sent-text units and are mapped back.
    const QString sent = QStringLiteral("Hello world\r\nagain here");
    const struct {
        const char* name;
        DISPID id;
        std::vector<LONG> arguments;
        std::function<void(QPlainTextEdit*)> edit; // typed before the event, if any
        Range line, word;
        const char* status;
    } steps[] = {
        {"first line",
         DISPID_NarravoxEvents_LineStarted,
         {0, 0, 11},
         {},
         {{0, 11}},
         {},
         "Reading line 1 of 2"},
        {"first word",
         DISPID_NarravoxEvents_WordStarted,
         {0, 5},
         {},
         {{0, 11}},
         {{0, 5}},
         "Reading line 1 of 2"},
        {"second word",
         DISPID_NarravoxEvents_WordStarted,
         {6, 5},
         {},
         {{0, 11}},
         {{6, 11}},
         "Reading line 1 of 2"},
        // The CR LF sent is one line end in the document.
        {"second line",
         DISPID_NarravoxEvents_LineStarted,
         {1, 13, 10},
         {},
         {{12, 22}},
         {},
         "Reading line 2 of 2"},
        // Typing before the words still to come moves them.
        {"typed before",
         DISPID_NarravoxEvents_WordStarted,
         {13, 5},
         [](QPlainTextEdit* e) { QTextCursor(e->document()).insertText(QStringLiteral(">> ")); },
         {{15, 25}},
         {{15, 20}},
         "Reading line 2 of 2"},
        // A word whose text was changed meanwhile is not shown.
        {"word changed",
         DISPID_NarravoxEvents_WordStarted,
         {19, 4},
         [](QPlainTextEdit* e) {
             QTextCursor c(e->document());
             c.setPosition(22);
             c.insertText(QStringLiteral("X"));
         },
         {{15, 26}},
         {},
         "Reading line 2 of 2"},
        {"outside the text",
         DISPID_NarravoxEvents_WordStarted,
         {40, 3},
         {},
         {{15, 26}},
         {},
         "Reading line 2 of 2"},
    };
    // Counts the steps run inside ReadOut, so a hook that never ran fails below.
    int done = 0;
    // Runs inside the fake's ReadOut, so each event arrives while the read-out is in progress.
    fake.onReadOut = [&] {
        for (const auto& step : steps) {
            SCOPED_TRACE(step.name);
            if (step.edit)
                step.edit(window->editor());
            events.fire(step.id, step.arguments);
            const auto [line, word] = highlighted(*window);
            EXPECT_EQ(word, step.word);
            EXPECT_EQ(line, step.line);
            EXPECT_EQ(window->readingStatus()->text(), QString::fromLatin1(step.status));
            EXPECT_TRUE(window->readingStatus()->isVisible());
            ++done;
        }
    };
    click(*window, "FILE:READOUT");
    EXPECT_EQ(done, int(std::size(steps)));
    // The text of the first ReadOut entry, cut between "ReadOut " and " [", must carry CR LF line
    // ends.
    EXPECT_EQ(fake.readOuts().value(0).section(' ', 1).section(" [", 0, 0), sent);
    // The end takes the highlight and the status line away, and the connection.
    EXPECT_TRUE(window->editor()->extraSelections().isEmpty());
    EXPECT_FALSE(window->readingStatus()->isVisible());
    EXPECT_EQ(window->readingStatus()->text(), QString()) << "no stale line for a screen reader";
    // Unadvise has run, releasing the sink.
    EXPECT_EQ(events.sink, nullptr);
    answer("no");
}

// Offsets during a read-out of a selection count from the selection's start in the sent text.
TEST_F(FollowReadingTest, ASelectionIsFollowedInsideItAndTheWordIsKeptInView) {
    const auto window = start();
    window->resize(400, 200);
    window->show();
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << QStringLiteral("line %1 of the document").arg(i);
    window->editor()->setPlainText(lines.join('\n'));
    // Lines 150 and 151 selected: the read text starts there.
    const QTextBlock from = window->editor()->document()->findBlockByNumber(150);
    QTextCursor selection(from);
    selection.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
    selection.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    window->editor()->setTextCursor(selection);
    // Scrolled to the top, so the word, about 150 lines down, starts out of view.
    window->editor()->verticalScrollBar()->setValue(0);
    const int origin = from.position();
    const int secondLine = window->editor()->document()->findBlockByNumber(151).position();
    fake.onReadOut = [&] {
        // "document" of the selection's second line: after "line 150 of the document\r\nline 151 of
        // the ".
        const LONG start =
            LONG(QStringLiteral("line 150 of the document\r\nline 151 of the ").size());
        events.fire(DISPID_NarravoxEvents_WordStarted, {start, 8});
        const Range word = highlighted(*window).second;
        EXPECT_EQ(word, (std::pair{secondLine + 16, secondLine + 24}));
        QTextCursor at(window->editor()->document());
        // Falls back to the selection's start so the view check has a position even when no word
        // was highlighted.
        at.setPosition(word ? word->first : origin);
        EXPECT_TRUE(window->editor()->viewport()->rect().contains(window->editor()->cursorRect(at)))
            << "the spoken word is scrolled into view";
        // The highlight uses extra selections, leaving the text cursor and its selection as they
        // were.
        EXPECT_EQ(window->editor()->textCursor().selectedText(), selection.selectedText())
            << "the user's selection stays";
    };
    click(*window, "FILE:READOUT");
    answer("no");
}

TEST_F(FollowReadingTest, TheProgramSettingTurnsTheHighlightOffButNotTheStatusLine) {
    // The setting is written and read back before the window starts.
    ASSERT_TRUE(writeFollowReading(false));
    EXPECT_FALSE(readProgramSettings().followReading);
    const auto window = start();
    window->show();
    window->editor()->setPlainText(QStringLiteral("Hello world"));
    fake.onReadOut = [&] {
        events.fire(DISPID_NarravoxEvents_LineStarted, {0, 0, 11});
        events.fire(DISPID_NarravoxEvents_WordStarted, {0, 5});
        // With the setting off no extra selections appear, while the status line still names the
        // line.
        EXPECT_TRUE(window->editor()->extraSelections().isEmpty());
        EXPECT_EQ(window->readingStatus()->text(), QStringLiteral("Reading line 1 of 1"));
    };
    click(*window, "FILE:READOUT");
    // The connection is still taken down at the end.
    EXPECT_EQ(events.sink, nullptr);
    answer("no");
}

} // namespace
} // namespace nv::console::test
