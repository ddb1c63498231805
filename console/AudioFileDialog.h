#pragma once
// The file dialog of File > Save as audio: one filter for each format the library writes,
// the document's name proposed with the chosen format's extension, and that extension added
// to a name typed without one.

#include <QString>

#include <array>
#include <optional>

class QWidget;

namespace nv::console {

// The formats in the order of the dialog's filters (TextSaveAudioFilter); each is also the
// extension of its files and the name the export takes.
inline constexpr std::array<const char*, 5> kAudioFormats = {"wav", "flac", "ogg", "opus", "mp3"};

// The document's folder and name with the format's extension; for a document without a
// file, its name only ("Unnamed.wav"), so the dialog starts in its own folder.
QString proposedAudioName(const QString& documentName, int format);

// The format a chosen file is written in: its extension's when that is one of ours, else the
// chosen filter's.
QString audioFormatOf(const QString& path, int filter);

// The file to write, or std::nullopt when the user cancelled. `filter` is the filter shown
// first and, afterwards, the one chosen (so the next export offers it again).
std::optional<QString> chooseAudioFile(QWidget* parent, const QString& documentName, int* filter);

} // namespace nv::console
