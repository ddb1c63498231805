#pragma once
// Follows a read-out of the editor's text: a sink of the object's events that highlights
// the word being spoken (and, more lightly, its line) in the document, keeps it in view and
// reports the line being read. Typing meanwhile is allowed: edits move the positions still
// to come, and a word whose text was changed is not highlighted.

#include "com/ComPtr.h"
#include "com/EventSink.h"
#include <narravox/narravox.h>

#include <QList>
#include <QPointer>
#include <QString>
#include <QTextCursor>
#include <QTextEdit>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QPlainTextEdit;
class QTextDocument;

namespace nv::console {

class ReadingFollower final : public nv::com::EventSink<ReadingFollower> {
public:
    // Told the line (from 1) and the count of lines; (0, 0) when the reading ended.
    using LineReport = std::function<void(int line, int lines)>;

    // readText is what the editor passes to ReadOut: the document from origin on, with its
    // line ends written as CR LF (withCrLf).
    static nv::com::ComPtr<ReadingFollower> create(QPlainTextEdit* editor, int origin,
                                                   const QString& readText, LineReport report);

    // Connects to the object's events; false (and nothing to undo) when it sends none.
    bool advise(_Narravox* object);
    // Disconnects and removes the highlight.
    void finish();
    // Off: only the line is reported, the document is left as it is.
    void setHighlighting(bool on) { highlighting_ = on; }

    // ---- the events ----
    HRESULT Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags,
                   DISPPARAMS* pDispParams, VARIANT* pVarResult, EXCEPINFO* pExcepInfo,
                   UINT* puArgErr) override;

private:
    friend class nv::com::Unknown<ReadingFollower, IDispatch>;
    ReadingFollower(QPlainTextEdit* editor, int origin, const QString& readText, LineReport report);
    ~ReadingFollower();

    // The document position of a position of the read text, as the document is now;
    // nothing when an edit has touched it or it is outside the document.
    std::optional<int> documentPosition(LONG readPosition) const;
    // [start, start + length) of the read text as a document range whose text is still
    // the read one.
    std::optional<std::pair<int, int>> documentRange(LONG start, LONG length) const;
    void contentsChanged(int position, int removed, int added);
    // A cursor over the range of the read text, when it still fits the document.
    std::optional<QTextCursor> cursorOver(LONG start, LONG length) const;
    void show();
    void keepInView(int position);

    QPointer<QPlainTextEdit> editor_;
    QPointer<QTextDocument> document_;
    int origin_;
    QString readText_;
    std::vector<LONG> addedBreaks_; // read positions of the LF each CR LF adds
    int lines_ = 1;
    LineReport report_;
    struct Edit {
        int position, removed, added;
    };
    std::vector<Edit> edits_;
    QMetaObject::Connection watch_;
    // What is highlighted, as cursors that move with the user's edits.
    std::optional<QTextCursor> word_, line_;
    bool highlighting_ = true;
};

} // namespace nv::console
