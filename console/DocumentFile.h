#pragma once
// A document's file: reading any text the console accepts (UTF-8, UTF-16 with a byte
// order mark, Windows-1252 for bytes that are not UTF-8, or Rich Text Format by content)
// and writing it back atomically in the encoding and with the line breaks it was read in.

#include <QString>

namespace nv::console {

// How a document's characters become bytes.
enum class TextEncoding { Utf8, Utf8Bom, Utf16LE, Utf16BE, Windows1252 };

struct LoadedDocument {
    QString text;                             // line breaks as "\n"
    QString lineBreak = QStringLiteral("\n"); // the file's first kind, for writing it back
    QString error;                            // empty when the file was read
    TextEncoding encoding = TextEncoding::Utf8;
    bool rtf = false; // Rich Text Format by content, whatever the file's name
    bool ok() const { return error.isEmpty(); }
};

LoadedDocument readDocumentFile(const QString& path);

// True when every character of the text can be written in the encoding.
bool encodingHolds(const QString& text, TextEncoding encoding);

// The encoding's name as users know it ("Windows-1252").
QString encodingName(TextEncoding encoding);

// Writes the text (line breaks "\n") with `lineBreak` in `encoding` through a temporary
// file and a rename, so the old file stays whole when anything fails. A character the
// encoding cannot hold is an error: nothing is written. False, with the reason.
bool writeDocumentFile(const QString& path, const QString& text, const QString& lineBreak,
                       QString* error, TextEncoding encoding = TextEncoding::Utf8);

} // namespace nv::console
