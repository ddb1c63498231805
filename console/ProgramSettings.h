#pragma once
// The console's own settings (key kConsoleSettingsKey under HKEY_CURRENT_USER): the look of the
// command bars and the editor font. Each value falls back to its default when it is missing, empty,
// 255 characters or longer, or does not convert, so a hand-edited value never breaks the console
// and the next OK writes a valid one.

#include <QString>
#include <QStringList>

namespace nv::console {

inline const QString kConsoleSettingsKey =
    QStringLiteral("Software\\Tessaline\\Narravox Console\\Settings");

struct ProgramSettings {
    int style = 1; // 0 to 3
    QString fontName = QStringLiteral("Arial");
    double fontSize = 10; // points, four decimal places
    bool fontBold = false;
    bool fontItalic = false;
    bool followReading = true; // the spoken word highlighted while reading
};

ProgramSettings readProgramSettings();
// Writes the five values in their order; false when any could not be stored.
bool writeProgramSettings(const ProgramSettings& settings);
// Stores followReading (value FollowReading, True or False); false when it could not be.
bool writeFollowReading(bool on);

// The editor's recent files (values Recent1 to Recent4), most recent first. Empty, repeated
// and unreadable values are left out.
inline constexpr int kMaxRecentFiles = 4;
QStringList readRecentFiles();
// Writes the list (at most four; the slots after it are emptied); false when any could not be
// stored.
bool writeRecentFiles(const QStringList& files);
// `files` with `path` moved or added to the front, at most four. A path too long to read back
// is left out of the list.
QStringList withRecentFile(QStringList files, const QString& path);

// Text forms: the size in the user's number format without trailing zeros ("10", "10,5").
QString fontSizeText(double size);
QString boolText(bool value);

} // namespace nv::console
