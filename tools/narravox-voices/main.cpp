// narravox-voices: the speech modes of this machine, one per line, with the names the
// options dialog shows and the ranges the speech tags are clamped to; with --say, speaks
// a text with one of them so a voice can be heard before it is chosen.

#include "cli/CommandLine.h"
#include "diagnostics/Log.h"
#include "speech/EngineRegistry.h"
#include "speech/LocaleTable.h"
#include "speech/SpeechChannel.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const QString kProgram = QStringLiteral("narravox-voices");

const char* const usage =
    "usage: narravox-voices                     list the speech modes\n"
    "       narravox-voices --say TEXT [MODEID] speak TEXT (speech tags allowed) with a mode\n"
    "       narravox-voices --help | --version\n"
    "The list gives driver, language, voice, mode id and the ranges of pitch (Hz), speed\n"
    "(words per minute) and volume. NARRAVOX_SPEECH chooses the engines (default\n"
    "espeak,flite), NARRAVOX_AUDIO where the sound goes. Without a mode id the default\n"
    "mode speaks; a mode id that is not installed is refused.\n"
    "Exit status: 0 done, 1 failed, 2 wrong usage (an unknown mode id too).\n";

QString range(std::int32_t lo, std::int32_t hi) {
    return QStringLiteral("%1-%2").arg(lo).arg(hi);
}

int list(QTextStream& out) {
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

int say(QCoreApplication& app, QTextStream& out, const QString& text, const QString& modeId) {
    // A voice asked for by name is that voice or none: the default speaking instead would
    // pass a typing error off as the voice chosen.
    if (!modeId.isEmpty() && !nv::speech::EngineRegistry::system().findMode(modeId))
        return nv::cli::usageError(
            kProgram, QStringLiteral("no installed voice has the mode id %1 (narravox-voices "
                                     "lists them)")
                          .arg(modeId));
    nv::speech::SpeechChannel channel;
    QObject::connect(&channel, &nv::speech::SpeechChannel::finished, &app, &QCoreApplication::quit);
    // Nobody here stops a text, so a stop means the sound output was lost.
    QObject::connect(&channel, &nv::speech::SpeechChannel::stopped, &app, [&app] {
        std::fputs("narravox-voices: the speech was cut off: the sound output was lost\n", stderr);
        app.exit(1);
    });
    if (!channel.speak(modeId, text)) {
        std::fputs("narravox-voices: no speech modes to speak with\n", stderr);
        return 1;
    }
    out << "speaking with " << channel.mode()->productName << " - " << channel.mode()->speaker
        << " - " << channel.mode()->bracedModeId() << '\n';
    out.flush();
    return app.exec();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    nv::diagnostics::showWarnings(); // a program of ours: say why something was left out
    QTextStream out(stdout);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return list(out);
    if (const std::optional<int> status =
            nv::cli::answerStandardOption(kProgram, args, QString::fromLatin1(usage)))
        return *status;
    if (args.front() == "--say") {
        if (args.size() == 2 || args.size() == 3)
            return say(app, out, args.at(1), args.value(2));
        return nv::cli::usageError(kProgram, QStringLiteral("--say takes TEXT and at most "
                                                            "one MODEID"));
    }
    if (args.front().startsWith(u'-'))
        return nv::cli::usageError(kProgram, QStringLiteral("unknown option %1").arg(args.front()));
    return nv::cli::usageError(kProgram, QStringLiteral("unknown argument %1").arg(args.front()));
}
