#pragma once
// The audio file formats we write, named the way users type them and known by the file
// name's extension.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace nv::audiofile {

enum class AudioFormat { Wav, Flac, Vorbis, Opus, Mp3 };

// "wav", "flac", "ogg" (or "vorbis"), "opus", "mp3", in any case.
std::optional<AudioFormat> formatNamed(QStringView name);
// By the extension of the file name (.wav .flac .ogg .opus .mp3); nullopt for others.
std::optional<AudioFormat> formatOfPath(const QString& path);
// The usual extension without the dot ("ogg" for Vorbis).
QString extensionOf(AudioFormat format);
// The names formatNamed takes, for messages: "wav, flac, ogg, opus, mp3".
QString formatNames();
// Filters for a file dialog, one per format, e.g. "FLAC (*.flac)"; the first is WAV.
QStringList fileDialogFilters();

} // namespace nv::audiofile
