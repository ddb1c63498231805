#pragma once
// Reading audio files back with programs that are not ours: sox (with its MP3 plug-in) decodes
// WAV, FLAC, Ogg Vorbis and MP3 to the end; opusinfo checks an Ogg Opus stream page by page.
// Each gives the length in seconds, or -1 when the file could not be read to its end.

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>

namespace nv::test {

inline bool haveAudioReaders() {
    return !QStandardPaths::findExecutable(QStringLiteral("sox")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("opusinfo")).isEmpty();
}

inline QString runReader(const QString& program, const QStringList& arguments, int* status) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    process.waitForFinished(120000);
    *status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromLocal8Bit(process.readAll());
}

// The length of the decoded audio in seconds; -1 when a reader failed.
inline double decodedSeconds(const QString& path) {
    int status = 0;
    if (QFileInfo(path).suffix() == QLatin1String("opus")) {
        const QString out = runReader(QStringLiteral("opusinfo"), {path}, &status);
        static const QRegularExpression length(
            QStringLiteral(R"(Playback length:\s*(\d+)m:(\d+(?:\.\d+)?)s)"));
        const QRegularExpressionMatch m = length.match(out);
        if (status != 0 || !m.hasMatch() || out.contains(QLatin1String("WARNING")))
            return -1;
        return m.captured(1).toDouble() * 60 + m.captured(2).toDouble();
    }
    const QString out = runReader(QStringLiteral("sox"),
                                  {path, QStringLiteral("-n"), QStringLiteral("stat")}, &status);
    static const QRegularExpression length(QStringLiteral(R"(Length \(seconds\):\s*([0-9.]+))"));
    const QRegularExpressionMatch m = length.match(out);
    if (status != 0 || !m.hasMatch())
        return -1;
    return m.captured(1).toDouble();
}

// The header's sample rate and type as soxi sees them ("WAV", "RF64", "FLAC", ...).
inline QString soxiField(const QString& path, const QString& option) {
    int status = 0;
    return runReader(QStringLiteral("soxi"), {option, path}, &status).trimmed();
}

} // namespace nv::test
