// bench_speech: for each engine's US English voice, the time from speak() to the first
// audio sample, synthesis speed as a multiple of real time, and how long a stop takes;
// then espeak-ng's own program (-w) on the same sentence in the same run, and the ratio.
// Figures are medians of several runs. Prints a table; no pass or fail.

#include "speech/EngineRegistry.h"
#include "speech/SpeechChannel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QtEndian>

#include <algorithm>
#include <optional>
#include <vector>

using namespace nv::speech;

namespace {

const QString sentence = QStringLiteral(
    "The quick brown fox jumps over the lazy dog, and then it runs far away into the forest "
    "where nobody can find it again.");
constexpr int runs = 7;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double wavSeconds(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray h = f.read(44);
    if (h.size() < 44)
        return 0;
    const quint32 rate = qFromLittleEndian<quint32>(h.constData() + 24);
    const quint16 bytesPerSample = qFromLittleEndian<quint16>(h.constData() + 32);
    return rate && bytesPerSample ? double(f.size() - 44) / bytesPerSample / rate : 0;
}

struct Figures {
    double firstAudioMs = 0;
    double timesRealTime = 0;
    double stopMs = 0;
    double joinedMs = 0;
};

// One speak to a WAV file: milliseconds to the first sample, and × real time.
std::pair<double, double> speakOnce(const SpeechMode& mode, const QString& wav) {
    QFile::remove(wav);
    SpeechChannel channel;
    channel.setAudioTarget({AudioTarget::Kind::Wav, wav});
    QEventLoop loop;
    QElapsedTimer clock;
    double first = 0;
    QObject::connect(&channel, &SpeechChannel::started, &loop,
                     [&] { first = double(clock.nsecsElapsed()) / 1e6; });
    QObject::connect(&channel, &SpeechChannel::finished, &loop, &QEventLoop::quit);
    clock.start();
    if (!channel.speak(mode.bracedModeId(), sentence))
        return {0, 0};
    loop.exec();
    const double wall = double(clock.nsecsElapsed()) / 1e9;
    return {first, wavSeconds(wav) / wall};
}

// Milliseconds until stop() has silenced the text, and until its synthesis thread is
// gone as well (the channel deleted).
std::pair<double, double> stopOnce(const SpeechMode& mode) {
    auto channel = std::make_unique<SpeechChannel>();
    channel->setAudioTarget({AudioTarget::Kind::NullRealtime, {}});
    QEventLoop loop;
    QObject::connect(channel.get(), &SpeechChannel::word, &loop, &QEventLoop::quit);
    channel->speak(mode.bracedModeId(), sentence + QLatin1Char(' ') + sentence);
    loop.exec();
    QElapsedTimer clock;
    clock.start();
    channel->stop();
    const double silent = double(clock.nsecsElapsed()) / 1e6;
    channel.reset();
    // The stopped text is deleted (and its thread joined) once the event loop runs.
    QEventLoop drain;
    QTimer::singleShot(0, &drain, &QEventLoop::quit);
    drain.exec();
    return {silent, double(clock.nsecsElapsed()) / 1e6};
}

Figures measure(const SpeechMode& mode, const QString& wav) {
    std::vector<double> first, speed, stop, joined;
    for (int i = 0; i < runs; ++i) {
        const auto [ms, x] = speakOnce(mode, wav);
        first.push_back(ms);
        speed.push_back(x);
        const auto [silent, gone] = stopOnce(mode);
        stop.push_back(silent);
        joined.push_back(gone);
    }
    return {median(first), median(speed), median(stop), median(joined)};
}

// espeak-ng's program writing the same sentence: wall time of the whole run, × real time.
std::optional<std::pair<double, double>> espeakProgram(const QString& wav) {
    std::vector<double> wall, speed;
    for (int i = 0; i < runs; ++i) {
        QFile::remove(wav);
        QProcess p;
        QElapsedTimer clock;
        clock.start();
        p.start(QStringLiteral("espeak-ng"), {QStringLiteral("-v"), QStringLiteral("en-us"),
                                              QStringLiteral("-w"), wav, sentence});
        if (!p.waitForFinished(60000) || p.exitCode() != 0)
            return std::nullopt;
        const double s = double(clock.nsecsElapsed()) / 1e9;
        wall.push_back(s * 1000);
        speed.push_back(wavSeconds(wav) / s);
    }
    return std::pair{median(wall), median(speed)};
}

std::optional<SpeechMode> englishMode(const QString& engine) {
    for (const SpeechMode& m : EngineRegistry::system().modes()) {
        if (m.engine == engine && m.languageId == 1033)
            return m;
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("bench.wav"));

    out << "sentence: " << sentence.size() << " characters, median of " << runs << " runs\n";
    out << QStringLiteral("%1 %2 %3 %4 %5\n")
               .arg("voice", -34)
               .arg("first audio ms", 15)
               .arg("x real time", 12)
               .arg("stop ms", 8)
               .arg("stopped+joined ms", 18);
    double ourEspeakSpeed = 0;
    for (const char* engine : {"espeak", "flite"}) {
        const auto mode = englishMode(QString::fromLatin1(engine));
        if (!mode) {
            out << engine << ": no US English mode\n";
            continue;
        }
        const Figures f = measure(*mode, wav);
        if (mode->engine == u"espeak")
            ourEspeakSpeed = f.timesRealTime;
        out << QStringLiteral("%1 %2 %3 %4 %5\n")
                   .arg(mode->productName + " - " + mode->speaker, -34)
                   .arg(f.firstAudioMs, 15, 'f', 1)
                   .arg(f.timesRealTime, 12, 'f', 1)
                   .arg(f.stopMs, 8, 'f', 2)
                   .arg(f.joinedMs, 18, 'f', 2);
    }
    if (const auto program = espeakProgram(wav)) {
        out << QStringLiteral("%1 %2 %3\n")
                   .arg("espeak-ng -w (whole run)", -34)
                   .arg(program->first, 15, 'f', 1)
                   .arg(program->second, 12, 'f', 1);
        if (program->second > 0 && ourEspeakSpeed > 0)
            out << QStringLiteral("ratio, our espeak-ng voice / espeak-ng -w, x real time: %1\n")
                       .arg(ourEspeakSpeed / program->second, 0, 'f', 2);
    } else {
        out << "espeak-ng program not available\n";
    }
    return 0;
}
