/*
 * Highlights in the editor the line and word being read aloud, as the speech engine's events
 * report them. Event positions count in the read text, where each line end is CR LF;
 * documentPosition maps them to the document by dropping one character per earlier CR LF, adding
 * origin_ and replaying every edit recorded since the reading began. A range is drawn only while
 * the document still holds the same text there, and report_ receives the line number and count,
 * then (0, 0) from finish.
 */
#include "ReadingFollower.h"

#include "com/ComGuard.h"

#include <QPalette>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <new>

namespace nv::console {

nv::com::ComPtr<ReadingFollower> ReadingFollower::create(QPlainTextEdit* editor, int origin,
                                                         const QString& readText,
                                                         LineReport report) {
    // With nothrow new, a failed allocation gives a ComPtr holding null instead of an exception.
    return nv::com::ComPtr<ReadingFollower>(
        new (std::nothrow) ReadingFollower(editor, origin, readText, std::move(report)));
}

ReadingFollower::ReadingFollower(QPlainTextEdit* editor, int origin, const QString& readText,
                                 LineReport report)
    : editor_(editor), document_(editor->document()), origin_(origin), readText_(readText),
      report_(std::move(report)) {
    // Every CR LF of the read text stands for one line end of the document.
    for (qsizetype at = readText_.indexOf(u"\r\n"); at >= 0;
         at = readText_.indexOf(u"\r\n", at + 2)) {
        // The LF's index, found in rising order, so the list stays sorted for lower_bound.
        addedBreaks_.push_back(LONG(at + 1));
        ++lines_;
    }
    // Every change is recorded; the destructor disconnects so the lambda cannot reach a destroyed
    // object.
    watch_ = QObject::connect(document_, &QTextDocument::contentsChange, editor,
                              [this](int position, int removed, int added) {
                                  contentsChanged(position, removed, added);
                              });
}

ReadingFollower::~ReadingFollower() {
    QObject::disconnect(watch_);
}

bool ReadingFollower::advise(_Narravox* object) {
    return EventSink::advise(object, DIID___NarravoxEvents);
}

void ReadingFollower::finish() {
    // Unadvise first so no event redraws after the highlights are cleared; show then sets an empty
    // list.
    unadvise();
    word_.reset();
    line_.reset();
    show();
    if (report_)
        report_(0, 0);
}

void ReadingFollower::contentsChanged(int position, int removed, int added) {
    edits_.push_back({position, removed, added});
}

std::optional<int> ReadingFollower::documentPosition(LONG readPosition) const {
    if (readPosition < 0 || readPosition > readText_.size())
        return std::nullopt;
    const auto added = std::lower_bound(addedBreaks_.begin(), addedBreaks_.end(), readPosition);
    // Counts breaks strictly before the position: origin 100, read text "ab\r\ncd", 'c' at 4 with
    // one break at 3 gives 103, its place in "ab\ncd".
    int position = origin_ + readPosition - int(added - addedBreaks_.begin());
    // Each edit since the reading began moves what lies behind it.
    for (const Edit& edit : edits_) {
        // Behind an edit's end the position shifts by its net change (an edit at 50 removing 2 and
        // adding 5 moves 103 to 106); inside the replaced span it is lost; at or before its start
        // it stays.
        if (position >= edit.position + edit.removed)
            position += edit.added - edit.removed;
        else if (position > edit.position)
            return std::nullopt;
    }
    return position;
}

std::optional<std::pair<int, int>> ReadingFollower::documentRange(LONG start, LONG length) const {
    // The sum is taken in qsizetype, so a large start and length cannot overflow LONG.
    if (!document_ || length <= 0 || start < 0 || start + qsizetype(length) > readText_.size())
        return std::nullopt;
    const std::optional<int> begin = documentPosition(start);
    const std::optional<int> end = documentPosition(start + length);
    if (!begin || !end || *end < *begin || *end >= document_->characterCount())
        return std::nullopt;
    // The document must still hold the text that was read there.
    const QString read = readText_.mid(start, length);
    QString now;
    // The document holds line ends as paragraph separators and the read text as CR LF; both become
    // "\n" for comparing.
    for (int at = *begin; at < *end; ++at) {
        const QChar c = document_->characterAt(at);
        now += c == QChar::ParagraphSeparator ? QLatin1Char('\n') : c;
    }
    QString readPlain = read;
    readPlain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (now != readPlain)
        return std::nullopt;
    return std::pair{*begin, *end};
}

std::optional<QTextCursor> ReadingFollower::cursorOver(LONG start, LONG length) const {
    const std::optional<std::pair<int, int>> range = documentRange(start, length);
    if (!range)
        return std::nullopt;
    QTextCursor cursor(document_);
    cursor.setPosition(range->first);
    cursor.setPosition(range->second, QTextCursor::KeepAnchor);
    return cursor;
}

void ReadingFollower::show() {
    if (!editor_ || !highlighting_)
        return;
    QList<QTextEdit::ExtraSelection> selections;
    const QPalette palette = editor_->palette();
    const auto add = [&](const std::optional<QTextCursor>& range, const QColor& colour,
                         const QColor& text) {
        if (!range || !range->hasSelection())
            return;
        QTextEdit::ExtraSelection selection;
        selection.cursor = *range;
        selection.format.setBackground(colour);
        if (text.isValid())
            selection.format.setForeground(text);
        selections << selection;
    };
    // The line gets a faint highlight colour with its text colour unchanged, the word full
    // highlight colours; setExtraSelections replaces the editor's whole list.
    QColor light = palette.color(QPalette::Highlight);
    light.setAlpha(50);
    add(line_, light, QColor());
    add(word_, palette.color(QPalette::Highlight), palette.color(QPalette::HighlightedText));
    editor_->setExtraSelections(selections);
}

void ReadingFollower::keepInView(int position) {
    if (!editor_ || !highlighting_)
        return;
    QTextCursor cursor(editor_->document());
    cursor.setPosition(position);
    const QRect where = editor_->cursorRect(cursor);
    if (editor_->viewport()->rect().contains(where))
        return;
    // The editor scrolls by lines of the layout: put the word's line near the top.
    const QTextBlock block = cursor.block();
    int line = block.firstLineNumber();
    if (const QTextLayout* layout = block.layout()) {
        const QTextLine inBlock = layout->lineForTextPosition(cursor.positionInBlock());
        if (inBlock.isValid())
            line += inBlock.lineNumber();
    }
    editor_->verticalScrollBar()->setValue(std::max(0, line - 1));
}

HRESULT ReadingFollower::Invoke(DISPID dispIdMember, REFIID, LCID, WORD, DISPPARAMS* pDispParams,
                                VARIANT*, EXCEPINFO*, UINT*) {
    return nv::com::guarded([&] {
        if (!pDispParams)
            return E_POINTER;
        LONG args[3] = {};
        // rgvarg holds the arguments last first, so argument i is at count - 1 - i; each must be a
        // 32-bit integer.
        const UINT count = std::min<UINT>(pDispParams->cArgs, 3);
        for (UINT i = 0; i < count; ++i) {
            const VARIANT& v = pDispParams->rgvarg[count - 1 - i];
            if (v.vt != VT_I4)
                return DISP_E_TYPEMISMATCH;
            args[i] = v.lVal;
        }
        switch (dispIdMember) {
        case DISPID_NarravoxEvents_LineStarted:
            if (count != 3)
                return DISP_E_BADPARAMCOUNT;
            line_ = cursorOver(args[1], args[2]);
            word_.reset();
            if (line_)
                keepInView(line_->selectionStart());
            show();
            if (report_)
                report_(std::clamp(args[0] + 1, 1, lines_), lines_);
            return S_OK;
        case DISPID_NarravoxEvents_WordStarted:
            if (count != 2)
                return DISP_E_BADPARAMCOUNT;
            word_ = cursorOver(args[0], args[1]);
            if (word_)
                keepInView(word_->selectionStart());
            show();
            return S_OK;
        // Nothing is done here; the highlights stay until finish.
        case DISPID_NarravoxEvents_ReadOutEnded:
            return S_OK;
        default:
            return DISP_E_MEMBERNOTFOUND;
        }
    });
}

} // namespace nv::console
