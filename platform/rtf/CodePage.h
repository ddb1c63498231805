#pragma once
// Windows code pages (1252, 1251, 932, ...) decoded to Unicode. Bytes the code page does
// not map become U+FFFD; an unknown code page is read as 1252.

#include <QByteArrayView>
#include <QString>

namespace nv::rtf {

// Appends the text of `bytes` in code page `codePage` to *out.
void appendDecoded(QByteArrayView bytes, int codePage, QString* out);

inline QString decodeCodePage(QByteArrayView bytes, int codePage) {
    QString text;
    appendDecoded(bytes, codePage, &text);
    return text;
}

// The code page of a font's \fcharset number; 0 when it names none of its own (ANSI and
// default charsets take the document's code page).
int codePageOfCharset(int charset);

} // namespace nv::rtf
