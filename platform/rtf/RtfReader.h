#pragma once
// Rich Text Format read as plain text: groups, control words, paragraph and line breaks,
// tabs, \uN with its \ucN fallback, \'hh in the document's (or the font's) code page;
// font, colour and style tables, pictures, \binN data, headers and every \* group are
// skipped. Hostile input is bounded: groups are kept on a heap stack of limited depth and
// the text never grows beyond one character per input byte.

#include <QByteArrayView>
#include <QString>

namespace nv::rtf {

struct RtfText {
    QString text;  // paragraphs end with "\n"
    QString error; // empty when the file was read; the reason otherwise
    bool ok() const { return error.isEmpty(); }
};

// Whether the bytes are Rich Text Format by their content ("{\rtf" at the start).
bool isRtf(QByteArrayView bytes);

RtfText rtfToPlainText(QByteArrayView bytes);

// Groups nested deeper than this make the file unreadable.
inline constexpr int kMaxGroupDepth = 4096;

} // namespace nv::rtf
