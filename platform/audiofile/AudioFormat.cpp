/*
 * Maps format names and file extensions to AudioFormat through one table, whose order also sets
 * the order of formatNames() and of the dialog filters.
 */
#include "audiofile/AudioFormat.h"

#include <QFileInfo>

#include <array>

namespace nv::audiofile {

namespace {

struct Known {
    AudioFormat format;
    const char* extension;
    const char* filter;
};
constexpr std::array known{
    Known{AudioFormat::Wav, "wav", "WAV (*.wav)"},
    Known{AudioFormat::Flac, "flac", "FLAC (*.flac)"},
    Known{AudioFormat::Vorbis, "ogg", "Ogg Vorbis (*.ogg)"},
    Known{AudioFormat::Opus, "opus", "Ogg Opus (*.opus)"},
    Known{AudioFormat::Mp3, "mp3", "MP3 (*.mp3)"},
};

} // namespace

std::optional<AudioFormat> formatNamed(QStringView name) {
    // "vorbis" is taken as a name but is not in the table, so it never shows in formatNames() or
    // as an extension.
    if (name.compare(u"vorbis", Qt::CaseInsensitive) == 0)
        return AudioFormat::Vorbis;
    for (const Known& k : known) {
        if (name.compare(QLatin1StringView(k.extension), Qt::CaseInsensitive) == 0)
            return k.format;
    }
    return std::nullopt;
}

std::optional<AudioFormat> formatOfPath(const QString& path) {
    const QString suffix = QFileInfo(path).suffix();
    // A path's suffix must be the real extension: "talk.OGG" gives Vorbis, while "talk.vorbis" and
    // a name without a suffix give nullopt.
    if (suffix.isEmpty() || suffix.compare(u"vorbis", Qt::CaseInsensitive) == 0)
        return std::nullopt;
    return formatNamed(suffix);
}

QString extensionOf(AudioFormat format) {
    for (const Known& k : known) {
        if (k.format == format)
            return QString::fromLatin1(k.extension);
    }
    // Only a value outside the five listed formats reaches here.
    return {};
}

QString formatNames() {
    QStringList names;
    for (const Known& k : known)
        names << QString::fromLatin1(k.extension);
    return names.join(QStringLiteral(", "));
}

QStringList fileDialogFilters() {
    QStringList filters;
    for (const Known& k : known)
        filters << QString::fromLatin1(k.filter);
    return filters;
}

} // namespace nv::audiofile
