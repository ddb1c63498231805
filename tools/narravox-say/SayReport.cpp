/*
 * Builds the lines narravox-say prints after a read-out. The first line says who read and with
 * which voice; the second line depends on the kind of audio target.
 */
#include "SayReport.h"

#include <QFileInfo>

namespace nv::say {

QStringList reportLines(const QString& characterFile, const QString& voice,
                        const nv::speech::AudioTarget& audio, const QString& device) {
    using Kind = nv::speech::AudioTarget::Kind;
    const QFileInfo file(characterFile);
    // The character's name is the file name up to its last dot: Olo.acs gives "Olo".
    QStringList lines{QStringLiteral("%1 (%2) read the text with the voice %3.")
                          .arg(file.completeBaseName(), file.filePath(),
                               voice.isEmpty() ? QStringLiteral("(none installed)") : voice)};
    switch (audio.kind) {
    case Kind::Device:
        // An empty device name means no output device was found, so a hint to write a WAV file
        // takes the place of the playback line.
        if (device.isEmpty())
            lines << QStringLiteral("No sound device found: the speech was not audible; try "
                                    "`narravox-say --wav hello.wav`.");
        else
            lines << QStringLiteral("The speech was played on %1.").arg(device);
        break;
    case Kind::Wav:
        lines << QStringLiteral("The speech was written to %1.").arg(audio.path);
        break;
    case Kind::Null:
        lines << QStringLiteral("The speech was discarded (NARRAVOX_AUDIO=null).");
        break;
    case Kind::NullRealtime:
        lines << QStringLiteral("The speech was discarded at playback speed "
                                "(NARRAVOX_AUDIO=null:realtime).");
        break;
    }
    return lines;
}

} // namespace nv::say
