#include "DocumentFile.h"

#include "rtf/CodePage.h"
#include "rtf/RtfReader.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace nv::console {
namespace {

// Files beyond this are no documents for a plain editor (and would not fit its memory).
constexpr qint64 kMaxFileSize = qint64(512) * 1024 * 1024;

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
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// Plain text by its bytes; empty error on success.
QString decodeText(const QByteArray& bytes, QString* text, TextEncoding* encoding) {
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        const bool little = bytes.startsWith("\xFF\xFE");
        QStringDecoder decoder(little ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        *text = decoder.decode(QByteArrayView(bytes).sliced(2));
        *encoding = little ? TextEncoding::Utf16LE : TextEncoding::Utf16BE;
        return QString();
    }
    const bool bom = bytes.startsWith("\xEF\xBB\xBF");
    const QByteArrayView body = bom ? QByteArrayView(bytes).sliced(3) : QByteArrayView(bytes);
    if (body.contains('\0'))
        return QStringLiteral("The file holds binary data, not text.");
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    *text = utf8.decode(body);
    *encoding = bom ? TextEncoding::Utf8Bom : TextEncoding::Utf8;
    if (utf8.hasError()) {
        *text = nv::rtf::decodeCodePage(body, 1252); // a file from Windows
        *encoding = TextEncoding::Windows1252;
    }
    return QString();
}

// Windows-1252 bytes of the text; false when a character has none.
bool toWindows1252(const QString& text, QByteArray* bytes) {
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
    for (const QChar c : text) {
        const auto it = table.constFind(c.unicode());
        if (it == table.constEnd())
            return false;
        bytes->append(*it);
    }
    return true;
}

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

} // namespace

LoadedDocument readDocumentFile(const QString& path) {
    LoadedDocument document;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        document.error = file.errorString();
        return document;
    }
    if (file.size() > kMaxFileSize) {
        document.error = QStringLiteral("The file is too large.");
        return document;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        document.error = file.errorString();
        return document;
    }
    QString text;
    if (nv::rtf::isRtf(bytes)) {
        document.rtf = true;
        nv::rtf::RtfText rtf = nv::rtf::rtfToPlainText(bytes);
        if (!rtf.ok()) {
            document.error = rtf.error;
            return document;
        }
        text = std::move(rtf.text);
    } else if (const QString error = decodeText(bytes, &text, &document.encoding);
               !error.isEmpty()) {
        document.error = error;
        return document;
    }
    document.lineBreak = lineBreakOf(text);
    document.text = withLfBreaks(std::move(text));
    return document;
}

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
                       QString* error, TextEncoding encoding) {
    QString out = text;
    if (lineBreak != QLatin1String("\n"))
        out.replace(QLatin1Char('\n'), lineBreak);
    QByteArray bytes;
    if (!encode(out, encoding, &bytes)) {
        *error = QStringLiteral("The text holds characters that %1 cannot hold.")
                     .arg(encodingName(encoding));
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    // Without a commit the temporary file is removed and the old file stays as it was.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace nv::console
