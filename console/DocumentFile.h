#pragma once
// A document's file: reading any text the console accepts (UTF-8, UTF-16 with a byte
// order mark, Windows-1252 for bytes that are not UTF-8, or Rich Text Format by content)
// and writing it back atomically in the encoding and with the line breaks it was read in.
// Only regular files are read, and only texts the editor can show quickly: its text
// widget lays out every line as a whole and keeps a few hundred bytes for every line.

#include "FileSave.h"

#include <QString>

namespace nv::console {

// How a document's characters become bytes.
enum class TextEncoding { Utf8, Utf8Bom, Utf16LE, Utf16BE, Windows1252 };

// The largest document the editor opens. At these limits it opens within about a second
// and stays responsive to typing (bench/console measures both).
inline constexpr qint64 kMaxFileBytes = qint64(64) * 1024 * 1024; // RTF with pictures
inline constexpr qint64 kMaxCharacters = qint64(8) * 1000 * 1000;
inline constexpr qint64 kMaxLines = 100000;
inline constexpr qint64 kMaxLineLength = 5000;

// Why a file was not read, for the message that tells the user.
enum class LoadProblem {
    None,
    Unreadable,   // cannot be opened or read; `error` says why
    NotAFile,     // a folder, device, pipe or socket
    TooLarge,     // `found` bytes, over `limit`
    TooManyChars, // `found` characters of text, over `limit`
    TooManyLines, // `found` lines, over `limit`
    LineTooLong,  // line `line` has `found` characters, over `limit`
    NotText,      // binary data, or RTF the reader refused (`error`)
};

struct LoadedDocument {
    QString text;                             // line breaks as "\n"
    QString lineBreak = QStringLiteral("\n"); // the file's first kind, for writing it back
    QString error;                            // empty when the file was read
    TextEncoding encoding = TextEncoding::Utf8;
    bool rtf = false; // Rich Text Format by content, whatever the file's name
    LoadProblem problem = LoadProblem::None;
    qint64 found = 0;
    qint64 limit = 0;
    qint64 line = 0; // from 1
    bool ok() const { return problem == LoadProblem::None; }
};

LoadedDocument readDocumentFile(const QString& path);
// The document the bytes of a file hold, the size limits included.
LoadedDocument readDocumentBytes(const QByteArray& bytes);

// True when every character of the text can be written in the encoding.
bool encodingHolds(const QString& text, TextEncoding encoding);

// The encoding's name as users know it ("Windows-1252").
QString encodingName(TextEncoding encoding);

// Writes the text (line breaks "\n") with `lineBreak` in `encoding` through a temporary
// file and a rename (saveFile), so the old file stays whole when anything fails. A
// character the encoding cannot hold is an error: nothing is written. False, with the
// reason, or with the question (`outcome` has its details) the user must answer first.
bool writeDocumentFile(const QString& path, const QString& text, const QString& lineBreak,
                       QString* error, TextEncoding encoding = TextEncoding::Utf8,
                       const SaveConsent& consent = {}, SaveResult* outcome = nullptr);

} // namespace nv::console
