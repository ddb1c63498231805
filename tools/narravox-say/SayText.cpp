/*
 * Gets narravox-say's text from one of three sources, in this order: the joined arguments when no
 * file is named, else the named file, else standard input. File bytes recognised as RTF are
 * converted to plain text; everything else is decoded as UTF-8.
 */
#include "SayText.h"

#include "rtf/RtfReader.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace nv::say {

bool readText(const QStringList& arguments, const QString& path, QString* text, QString* error) {
    // Arguments are joined with single spaces, so "hello" "world" gives "hello world"; a --file
    // path takes precedence over them.
    if (path.isEmpty() && !arguments.isEmpty()) {
        *text = arguments.join(QLatin1Char(' '));
        return true;
    }
    QFile in;
    const bool opened = path.isEmpty() ? in.open(stdin, QIODevice::ReadOnly)
                                       : (in.setFileName(path), in.open(QIODevice::ReadOnly));
    // A folder is refused with its own reason instead of the open error.
    if (!opened || (!path.isEmpty() && QFileInfo(path).isDir())) {
        *error = path.isEmpty()
                     ? QStringLiteral("cannot read standard input")
                     : QStringLiteral("cannot read %1: %2")
                           .arg(path, QFileInfo(path).isDir() ? QStringLiteral("it is a folder")
                                                              : in.errorString());
        return false;
    }
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError) {
        *error =
            QStringLiteral("cannot read %1: %2")
                .arg(path.isEmpty() ? QStringLiteral("standard input") : path, in.errorString());
        return false;
    }
    // RTF is recognised only in a named file, never on standard input.
    if (!path.isEmpty() && nv::rtf::isRtf(bytes)) {
        nv::rtf::RtfText rtf = nv::rtf::rtfToPlainText(bytes);
        if (!rtf.ok()) {
            *error = QStringLiteral("cannot read %1: %2").arg(path, rtf.error);
            return false;
        }
        *text = std::move(rtf.text);
        return true;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    *text = utf8.decode(bytes);
    // Invalid UTF-8 is an error only for a file; from standard input, the decoded text, with
    // replacement characters, is used as it is.
    if (utf8.hasError() && !path.isEmpty()) {
        *error = QStringLiteral("cannot read %1: it is not UTF-8 text").arg(path);
        return false;
    }
    return true;
}

} // namespace nv::say
