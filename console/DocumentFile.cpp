/*
 * Reads a file into editor text and writes editor text back. readDocumentFile opens the path
 * without blocking, insists on a regular file within kMaxFileBytes and reads every byte.
 * readDocumentBytes tells RTF from plain text, decodes it, records the first line break and the
 * encoding, turns every break into "\n" and checks the limits. writeDocumentFile reverses this and
 * hands the bytes and the user's consents to saveFile.
 */
#include "DocumentFile.h"

#include "rtf/CodePage.h"
#include "rtf/RtfReader.h"

#include <QFile>
#include <QHash>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nv::console {
namespace {

// Decided by the first CR and the first LF: "a\r\nb" gives CR LF, "a\nb\r" gives LF because the LF
// comes first, and "a\rb" gives CR. Text without CR, empty text included, gives LF.
QString lineBreakOf(const QString& text) {
    const qsizetype lf = text.indexOf(QLatin1Char('\n'));
    const qsizetype cr = text.indexOf(QLatin1Char('\r'));
    if (cr < 0)
        return QStringLiteral("\n");
    if (lf == cr + 1)
        return QStringLiteral("\r\n");
    if (lf >= 0 && lf < cr)
        return QStringLiteral("\n");
    return QStringLiteral("\r");
}

QString withLfBreaks(QString text) {
    // CR LF is replaced first so each pair becomes one break; the lone CRs left are replaced
    // after.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// Plain text by its bytes; empty error on success.
QString decodeText(const QByteArray& bytes, QString* text, TextEncoding* encoding) {
    // A UTF-16 byte order mark selects the byte order and its two bytes are skipped. No zero-byte
    // check applies, since UTF-16 text holds zero bytes.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        const bool little = bytes.startsWith("\xFF\xFE");
        QStringDecoder decoder(little ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        *text = decoder.decode(QByteArrayView(bytes).sliced(2));
        *encoding = little ? TextEncoding::Utf16LE : TextEncoding::Utf16BE;
        return QString();
    }
    const bool bom = bytes.startsWith("\xEF\xBB\xBF");
    const QByteArrayView body = bom ? QByteArrayView(bytes).sliced(3) : QByteArrayView(bytes);
    // Outside UTF-16, any zero byte marks the file as binary.
    if (body.contains('\0'))
        return QStringLiteral("The file holds binary data, not text.");
    // Stateless, so hasError below covers just this one decode of the whole body.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    *text = utf8.decode(body);
    *encoding = bom ? TextEncoding::Utf8Bom : TextEncoding::Utf8;
    // Invalid UTF-8 anywhere sends the whole body, without any UTF-8 mark, through code page 1252
    // instead.
    if (utf8.hasError()) {
        *text = nv::rtf::decodeCodePage(body, 1252); // a file from Windows
        *encoding = TextEncoding::Windows1252;
    }
    return QString();
}

// Windows-1252 bytes of the text; false when a character has none.
bool toWindows1252(const QString& text, QByteArray* bytes) {
    // Built once, on first use. Each byte is decoded alone and kept only when it gives exactly one
    // character other than U+FFFD; a character that no byte produced has no entry.
    static const QHash<char16_t, char> table = [] {
        QHash<char16_t, char> map;
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            const QString decoded = nv::rtf::decodeCodePage(QByteArrayView(&byte, 1), 1252);
            if (decoded.size() == 1 && decoded[0] != QChar(0xFFFD))
                map.insert(decoded[0].unicode(), byte);
        }
        return map;
    }();
    bytes->clear();
    bytes->reserve(text.size());
    // Each UTF-16 unit is looked up on its own; the first unit without a byte ends the conversion
    // with false.
    for (const QChar c : text) {
        const auto it = table.constFind(c.unicode());
        if (it == table.constEnd())
            return false;
        bytes->append(*it);
    }
    return true;
}

// The Unicode forms always succeed; only Windows-1252 can fail. The marked UTF-8 and UTF-16 forms
// write the mark that decodeText recognises, so a reread finds the same encoding.
bool encode(const QString& text, TextEncoding encoding, QByteArray* bytes) {
    switch (encoding) {
    case TextEncoding::Utf8:
        *bytes = text.toUtf8();
        return true;
    case TextEncoding::Utf8Bom:
        *bytes = "\xEF\xBB\xBF" + text.toUtf8();
        return true;
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE: {
        const bool little = encoding == TextEncoding::Utf16LE;
        QStringEncoder encoder(little ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        *bytes = QByteArray(little ? "\xFF\xFE" : "\xFE\xFF") + QByteArray(encoder.encode(text));
        return true;
    }
    case TextEncoding::Windows1252:
        return toWindows1252(text, bytes);
    }
    return false;
}

LoadedDocument fail(LoadProblem problem, const QString& error, qint64 found = 0, qint64 limit = 0) {
    LoadedDocument document;
    document.problem = problem;
    document.error = error;
    document.found = found;
    document.limit = limit;
    return document;
}

QString systemError(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

// The whole text checked against the limits in one pass; None when it fits.
LoadedDocument checkShape(const QString& text) {
    // The character limit is checked before any line is scanned, so such a text reports
    // TooManyChars even if a line is also too long.
    if (text.size() > kMaxCharacters)
        return fail(LoadProblem::TooManyChars, QStringLiteral("The text is too long."), text.size(),
                    kMaxCharacters);
    qint64 lines = 1;
    qsizetype start = 0;
    while (true) {
        const qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        const qsizetype length = (end < 0 ? text.size() : end) - start;
        if (length > kMaxLineLength) {
            LoadedDocument document =
                fail(LoadProblem::LineTooLong, QStringLiteral("A line is too long."), length,
                     kMaxLineLength);
            document.line = lines;
            return document;
        }
        if (end < 0)
            break;
        // The full line count is taken only once kMaxLines is passed, by counting every "\n"
        // again, so the message shows the real total.
        if (++lines > kMaxLines)
            return fail(LoadProblem::TooManyLines, QStringLiteral("The text has too many lines."),
                        text.count(QLatin1Char('\n')) + 1, kMaxLines);
        start = end + 1;
    }
    return LoadedDocument();
}

} // namespace

LoadedDocument readDocumentBytes(const QByteArray& bytes) {
    if (bytes.size() > kMaxFileBytes)
        return fail(LoadProblem::TooLarge, QStringLiteral("The file is too large."), bytes.size(),
                    kMaxFileBytes);
    LoadedDocument document;
    QString text;
    // RTF leaves encoding as a fresh LoadedDocument has it; only plain text records one.
    if (nv::rtf::isRtf(bytes)) {
        document.rtf = true;
        nv::rtf::RtfText rtf = nv::rtf::rtfToPlainText(bytes);
        if (!rtf.ok())
            return fail(LoadProblem::NotText, rtf.error);
        text = std::move(rtf.text);
    } else if (const QString error = decodeText(bytes, &text, &document.encoding);
               !error.isEmpty()) {
        return fail(LoadProblem::NotText, error);
    }
    // The line break is taken before normalising, which would erase it.
    document.lineBreak = lineBreakOf(text);
    document.text = withLfBreaks(std::move(text));
    // Limits apply to the normalised text, so a CR LF pair counts as one character.
    if (LoadedDocument shape = checkShape(document.text); !shape.ok())
        return shape;
    return document;
}

LoadedDocument readDocumentFile(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    // A device is not even opened: opening some has effects of its own (a tape rewinds).
    if (::stat(name.constData(), &info) == 0 && !S_ISREG(info.st_mode))
        return fail(LoadProblem::NotAFile, QStringLiteral("This is not a regular file."));
    // Without blocking: a FIFO would wait for a writer for ever. The type and the size are
    // those of what was opened, not of what the name meant a moment before.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // A failed stat, such as for a missing file, was let through above; the open's errno is what
    // gets reported.
    if (fd < 0)
        return fail(LoadProblem::Unreadable, systemError(errno));
    // Closes the descriptor on every return after this point.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    if (::fstat(fd, &info) != 0)
        return fail(LoadProblem::Unreadable, systemError(errno));
    if (!S_ISREG(info.st_mode))
        return fail(LoadProblem::NotAFile, QStringLiteral("This is not a regular file."));
    if (info.st_size > kMaxFileBytes)
        return fail(LoadProblem::TooLarge, QStringLiteral("The file is too large."), info.st_size,
                    kMaxFileBytes);
    // A file that grows while it is read stops at one byte over the limit.
    QByteArray bytes;
    // One byte more than stat reported, so reaching the end needs no resize: a 10-byte file fills
    // 10 of 11 bytes, and the next read returns 0.
    bytes.resize(qsizetype(info.st_size) + 1);
    qsizetype filled = 0;
    while (true) {
        // A full buffer means the file grew. It grows to filled * 2 + 4096, capped at
        // kMaxFileBytes + 1, and filling that cap is the TooLarge case.
        if (filled == bytes.size()) {
            if (filled > kMaxFileBytes)
                return fail(LoadProblem::TooLarge, QStringLiteral("The file is too large."), filled,
                            kMaxFileBytes);
            bytes.resize(std::min<qsizetype>(filled * 2 + 4096, kMaxFileBytes + 1));
        }
        const ssize_t got = ::read(fd, bytes.data() + filled, size_t(bytes.size() - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return fail(LoadProblem::Unreadable, systemError(errno));
        if (got == 0)
            break;
        filled += got;
    }
    bytes.truncate(filled);
    return readDocumentBytes(bytes);
}

// Encodes the whole text once and throws the bytes away; only the success counts.
bool encodingHolds(const QString& text, TextEncoding encoding) {
    QByteArray bytes;
    return encode(text, encoding, &bytes);
}

QString encodingName(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Utf8:
    case TextEncoding::Utf8Bom:
        return QStringLiteral("UTF-8");
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE:
        return QStringLiteral("UTF-16");
    case TextEncoding::Windows1252:
        return QStringLiteral("Windows-1252");
    }
    return QString();
}

bool writeDocumentFile(const QString& path, const QString& text, const QString& lineBreak,
                       QString* error, TextEncoding encoding, const SaveConsent& consent,
                       SaveResult* outcome) {
    QString out = text;
    // "\n" is the editor's break; any other kept break replaces it, so "a\nb" with CR LF becomes
    // "a\r\nb" before encoding.
    if (lineBreak != QLatin1String("\n"))
        out.replace(QLatin1Char('\n'), lineBreak);
    QByteArray bytes;
    // An encoding failure comes back as a SaveResult with no question, so Document::write shows a
    // save failure instead of asking.
    if (!encode(out, encoding, &bytes)) {
        *error = QStringLiteral("The text holds characters that %1 cannot hold.")
                     .arg(encodingName(encoding));
        if (outcome)
            *outcome = SaveResult{false, *error, SaveQuestion::None, QString(), 0};
        return false;
    }
    // saveFile gets the consents gathered so far; its question and link fields drive what
    // Document::write asks next.
    SaveResult result = saveFile(path, bytes, consent);
    *error = result.error;
    const bool ok = result.ok;
    if (outcome)
        *outcome = std::move(result);
    return ok;
}

} // namespace nv::console
