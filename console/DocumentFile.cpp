#include "DocumentFile.h"

#include "rtf/CodePage.h"
#include "rtf/RtfReader.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace console {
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
QString decodeText(const QByteArray& bytes, QString* text) {
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                            : QStringConverter::Utf16BE);
        *text = decoder.decode(QByteArrayView(bytes).sliced(2));
        return QString();
    }
    const QByteArrayView body =
        bytes.startsWith("\xEF\xBB\xBF") ? QByteArrayView(bytes).sliced(3) : QByteArrayView(bytes);
    if (body.contains('\0'))
        return QStringLiteral("The file holds binary data, not text.");
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    *text = utf8.decode(body);
    if (utf8.hasError())
        *text = nv::rtf::decodeCodePage(body, 1252); // a file from Windows
    return QString();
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
        nv::rtf::RtfText rtf = nv::rtf::rtfToPlainText(bytes);
        if (!rtf.ok()) {
            document.error = rtf.error;
            return document;
        }
        text = std::move(rtf.text);
    } else if (const QString error = decodeText(bytes, &text); !error.isEmpty()) {
        document.error = error;
        return document;
    }
    document.lineBreak = lineBreakOf(text);
    document.text = withLfBreaks(std::move(text));
    return document;
}

bool writeDocumentFile(const QString& path, const QString& text, const QString& lineBreak,
                       QString* error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    QString out = text;
    if (lineBreak != QLatin1String("\n"))
        out.replace(QLatin1Char('\n'), lineBreak);
    const QByteArray bytes = out.toUtf8();
    // Without a commit the temporary file is removed and the old file stays as it was.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace console
