// Throughput and peak memory of preparing a 10 MB text for reading: cut into lines, each
// line through the four bracket filters and the character removal behind the tag prefix. Targets:
// at least 200 MB/s, peak memory at most 3 times the text.
//   bench-textprep            runs both shapes, each in a fresh process, and prints them
//   bench-textprep long|short one shape: one long line, or 200 000 short lines
#include "readout/TextSplitting.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <sys/resource.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr qsizetype TextSize = 10'000'000;

long peakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Words with every bracket kind, an aside in round brackets and the removed characters.
QString makeText(bool shortLines) {
    const QString piece = QStringLiteral("Some words (aside) [note] {x} <y> a|b\\c ");
    const qsizetype lineLength = shortLines ? TextSize / 200'000 - 1 : TextSize;
    // Written straight into its final buffer, so the peak memory is that of the preparation.
    QString text;
    text.reserve(TextSize);
    qsizetype lineStart = 0;
    while (text.size() < TextSize) {
        const qsizetype room =
            std::min(lineLength - (text.size() - lineStart), TextSize - text.size());
        text += QStringView(piece).first(std::min(piece.size(), room));
        if (shortLines && text.size() - lineStart == lineLength && text.size() < TextSize) {
            text += QLatin1Char('\n');
            lineStart = text.size();
        }
    }
    return text;
}

int runShape(const char* shape) {
    const bool shortLines = std::strcmp(shape, "short") == 0;
    const long before = peakKb();
    const QString text = makeText(shortLines);
    const double textKb = text.size() * sizeof(QChar) / 1024.0;

    QElapsedTimer timer;
    timer.start();
    const QString prefix = nv::readout::SpeechTagPrefix(150, 100, 65535);
    qsizetype lineCount = 0, spokenSize = 0;
    nv::readout::TextLines lines(text);
    for (QStringView line; lines.next(&line); ++lineCount)
        spokenSize += nv::readout::SpokenLine(prefix, line, QStringLiteral("0000")).size();
    const double seconds = timer.nsecsElapsed() / 1e9;
    const double peak = (peakKb() - before) / textKb;
    std::printf("%-6s %7lld lines  %7.1f MB/s  peak memory %.2f x the text  (%lld characters "
                "spoken)\n",
                shape, static_cast<long long>(lineCount), TextSize / 1e6 / seconds, peak,
                static_cast<long long>(spokenSize));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1)
        return runShape(argv[1]);
    QCoreApplication app(argc, argv);
    for (const char* shape : {"long", "short"}) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(shape)});
        if (!child.waitForFinished(-1) || child.exitCode() != 0)
            return 1;
    }
    return 0;
}
