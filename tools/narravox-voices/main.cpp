// narravox-voices: the speech modes of this machine, one per line, with the names the
// options dialog shows and the ranges the speech tags are clamped to.

#include "speech/EngineRegistry.h"
#include "speech/LocaleTable.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {

const char* const usage =
    "usage: narravox-voices\n"
    "Lists the speech modes (driver, language, voice, mode id, pitch Hz, speed words per\n"
    "minute, volume). NARRAVOX_SPEECH chooses the engines (default espeak,flite).\n";

QString range(std::int32_t lo, std::int32_t hi) {
    return QStringLiteral("%1-%2").arg(lo).arg(hi);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments().mid(1);
    if (!args.isEmpty()) {
        const bool help = args.front() == "-h" || args.front() == "--help";
        (help ? out : QTextStream(stderr).operator<<("")) << usage;
        QTextStream(stderr).flush();
        return help ? 0 : 2;
    }

    using namespace nv::speech;
    std::vector<QStringList> rows{
        {"Driver", "Language", "Voice", "Mode id", "Pitch", "Speed", "Volume"}};
    for (const SpeechMode& m : EngineRegistry::system().modes()) {
        rows.push_back(
            {m.productName,
             QStringLiteral("%1 (%2)").arg(GetLanguageName(m.languageId)).arg(m.languageId),
             m.speaker, m.bracedModeId(), range(m.minPitch, m.maxPitch),
             range(m.minSpeed, m.maxSpeed), range(m.minVolume, m.maxVolume)});
    }
    std::vector<qsizetype> widths(rows.front().size(), 0);
    for (const QStringList& row : rows) {
        for (size_t c = 0; c < widths.size(); ++c)
            widths[c] = std::max(widths[c], row.at(qsizetype(c)).size());
    }
    for (const QStringList& row : rows) {
        QString line;
        for (size_t c = 0; c < widths.size(); ++c)
            line += row.at(qsizetype(c)).leftJustified(widths[c] + 2);
        out << line.trimmed() << '\n';
    }
    if (rows.size() == 1)
        out << "(no speech modes: is espeak-ng or flite installed?)\n";
    return 0;
}
