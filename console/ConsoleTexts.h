#pragma once
// The console's string table in English and German: text n is entry language base + n
// (1001 to 1047 English, 2001 to 2047 German), plus the few messages of our own that follow
// them. The base is the library's Language, read at start-up and after the options.

#include <QString>

namespace console {

inline constexpr int kEnglish = 1000;
inline constexpr int kGerman = 2000;

// Messages that have no entry of the original table.
enum OwnText : int {
    TextSaveFailed = 48,      // %1 file, %2 reason
    TextNoLibrary = 49,       // %1 reason
    TextCallFailed = 50,      // %1 reason
    TextDocument = 51,        // accessible name of the editor
    TextEncodingChanged = 52, // %1 file, %2 encoding it was read in
    TextDamagedStore = 53,    // %1 file and line
    TextStop = 54,            // File menu entry
    TextStopTip = 55,         // its toolbar button
    TextUndo = 56,            // Edit menu entries
    TextRedo = 57,
    TextRecentMissing = 58, // %1 file
    TextFontName = 59,      // the font chooser's labels
    TextFontSize = 60,
    TextReadingLine = 61,    // %1 line, %2 lines: the status line while reading
    TextFollowReading = 62,  // the program setting
};

// Entry `id` of the table; "" for an id that has none.
QString LoadResString(int id);

// The program-wide language base. A base other than 1000 or 2000 (a language still unset)
// is kept as English, so every lookup finds its text.
int languageBase();
void setLanguageBase(int base);

// Text n in the current language.
inline QString text(int n) {
    return LoadResString(languageBase() + n);
}

// The program title of every message box.
inline const QString kProgramTitle = QStringLiteral("Narravox Console");

} // namespace console
