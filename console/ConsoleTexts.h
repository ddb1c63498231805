#pragma once
// The console's string table in English and German: text n is entry language base + n
// (1001 to 1047 English, 2001 to 2047 German), plus the few messages of our own that follow
// them. The base is the library's Language, read at start-up and after the options.

#include <QString>

namespace nv::console {

inline constexpr int kEnglish = 1000;
inline constexpr int kGerman = 2000;

// Every entry of the table by name: 1 to 47 are the original table, the rest our own.
enum ConsoleText : int {
    TextNone = 0, // a command without caption or tooltip (separators, recent files)
    TextFileMenu = 1,
    TextNew = 2,
    TextOpen = 3,
    TextSave = 4,
    TextSaveAs = 5,
    TextReadOut = 6,
    TextOptions = 7,
    TextExit = 8,
    TextEditMenu = 9,
    TextCut = 10,
    TextCopy = 11,
    TextPaste = 12,
    TextSelectAll = 13,
    TextHelpMenu = 14,
    TextAbout = 15,
    TextNewTip = 16,
    TextOpenTip = 17,
    TextSaveTip = 18,
    TextCutTip = 19,
    TextCopyTip = 20,
    TextPasteTip = 21,
    TextReadOutTip = 22,
    TextOptionsTip = 23,
    TextOpenFilter = 24,
    TextSaveFilter = 25,
    TextUnnamed = 26,
    TextSaveQuestionStart = 27,
    TextSaveQuestionMiddle = 28,
    TextSaveQuestionEnd = 29,
    TextSaveQuestionEndAsText = 30,
    TextProgramSettings = 31,
    TextProgramSettingsTip = 32,
    TextProgramSettingsTitle = 33,
    TextProgramSettingsHelp = 34,
    TextLookAndFeel = 35,
    TextStyleLabel = 36,
    TextFontFrame = 37,
    TextChangeFont = 38,
    TextCancel = 39,
    TextBold = 40,
    TextItalic = 41,
    TextContents = 42,
    TextIndex = 43,
    TextSearch = 44,
    TextHelpFileMissing = 45,
    TextHelpTip = 46,
    TextOpenFailed = 47,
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
    TextNotAFile = 61,        // %1 file
    TextFileTooLarge = 62,    // %1 file, %2 its size, %3 the limit (MB)
    TextTooManyChars = 63,    // %1 file, %2 its characters, %3 the limit
    TextTooManyLines = 64,    // %1 file, %2 its lines, %3 the limit
    TextLineTooLong = 65,     // %1 file, %2 line, %3 its characters, %4 the limit
    TextLinkOfOtherUser = 66, // %1 link, %2 its target
    TextOtherHardLinks = 67,  // %1 file, %2 number of other names
    TextReadingLine = 68,     // %1 line, %2 lines: the status line while reading
    TextFollowReading = 69,   // the program setting
    TextSaveAudio = 70,       // File menu entry
    TextSaveAudioTitle = 71,  // its file dialog
    TextSaveAudioFilter = 72, // the formats, in the order of kAudioSuffixes
    TextExportTitle = 73,     // the progress window
    TextExportFile = 74,      // %1 file
    TextExportStarting = 75,  // before an estimate of the time left
    TextExportPercent = 76,   // %1 percent done
    TextExportProgress = 77,  // accessible name of the progress bar
    TextExportFailed = 78,    // %1 file, %2 reason
    TextExportWritten = 79,   // %1 file: the status line afterwards
    TextNothingToExport = 80,
    TextNoExport = 81,       // %1 reason
    TextExportTimeLeft = 82, // %1 time left (m:ss), after TextExportPercent
    TextMenuBarName = 83,    // accessible names of the two command bars
    TextToolBarName = 84,
    TextMoreButtons = 85, // the toolbar's button for the buttons that do not fit
};

// Entry `id` of the table; "" for an id that has none.
QString LoadResString(int id);

// The program-wide language base. A base other than 1000 or 2000 (a language still unset)
// is kept as English, so every lookup finds its text.
int languageBase();
void setLanguageBase(int base);

// The text in the current language.
inline QString text(ConsoleText id) {
    return LoadResString(languageBase() + id);
}

// The program title of every message box.
inline const QString kProgramTitle = QStringLiteral("Narravox Console");

} // namespace nv::console
