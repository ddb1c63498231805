#pragma once
// A document's file: reading any text the console accepts (UTF-8, UTF-16 with a byte
// order mark, Windows-1252 for bytes that are not UTF-8, or Rich Text Format by content)
// and writing UTF-8 atomically with the document's own line breaks.

#include <QString>

namespace console {

struct LoadedDocument {
    QString text;                             // line breaks as "\n"
    QString lineBreak = QStringLiteral("\n"); // the file's first kind, for writing it back
    QString error;                            // empty when the file was read
    bool ok() const { return error.isEmpty(); }
};

LoadedDocument readDocumentFile(const QString& path);

// Writes the text (line breaks "\n") with `lineBreak` through a temporary file and a
// rename, so the old file stays whole when anything fails. False, with the reason.
bool writeDocumentFile(const QString& path, const QString& text, const QString& lineBreak,
                       QString* error);

} // namespace console
