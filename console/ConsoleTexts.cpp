/*
 * Holds every console text in English and German in one constant table and looks texts up by id,
 * where an id is a language base plus the entry's index. The current base is program-wide state
 * kept here, and setLanguageBase only ever stores one of the two bases. LoadResString picks the
 * column from the id itself, so a German id returns German text whatever the current base is.
 */
#include "ConsoleTexts.h"

#include <array>

namespace nv::console {
namespace {

// One text in both languages. The same row answers id 1000 + index in English and 2000 + index in
// German. An ampersand in a caption marks the letter for keyboard access, and %1 to %4 are filled
// by QString::arg where the text is used.
struct Entry {
    // The ConsoleText number, without a base. The lookup returns the first row with a matching
    // index, so a later row with the same index would never be returned.
    int index;
    // UTF-8 bytes, converted by QString::fromUtf8 on each lookup. Filter texts are kept as
    // pipe-separated description and pattern pairs that pickerFilter turns into Qt's form.
    const char* english;
    // Holds umlauts and ß, which come out right only because the lookup reads these bytes as
    // UTF-8.
    const char* german;
};

// One source for both languages (UTF-8). Leading and trailing blanks belong to the texts.
constexpr std::array kTable = {
    Entry{TextFileMenu, "&File", "&Datei"},
    Entry{TextNew, "&New", "&Neu"},
    Entry{TextOpen, "&Open...", "&Öffnen..."},
    Entry{TextSave, "&Save", "&Speichern"},
    Entry{TextSaveAs, "Save &As...", "Speichern &unter..."},
    Entry{TextReadOut, "&Read out", "&Vorlesen"},
    Entry{TextOptions, "Narravox opt&ions...", "Narravox &Optionen..."},
    Entry{TextExit, "&Exit", "&Beenden"},
    Entry{TextEditMenu, "&Edit", "&Bearbeiten"},
    Entry{TextCut, "Cu&t", "&Ausschneiden"},
    Entry{TextCopy, "&Copy", "&Kopieren"},
    Entry{TextPaste, "&Paste", "&Einfügen"},
    Entry{TextSelectAll, "Select &all", "Alles &markieren"},
    Entry{TextHelpMenu, "&Help", "&Hilfe"},
    Entry{TextAbout, "&About...", "Inf&o..."},
    Entry{TextNewTip, "New", "Neu"},
    Entry{TextOpenTip, "Open...", "Öffnen.."},
    Entry{TextSaveTip, "Save", "Speichern"},
    Entry{TextCutTip, "Cut", "Ausschneiden"},
    Entry{TextCopyTip, "Copy", "Kopieren"},
    Entry{TextPasteTip, "Paste", "Einfügen"},
    Entry{TextReadOutTip, "Read out", "Vorlesen"},
    Entry{TextOptionsTip, "Narravox Options...", "Narravox Optionen..."},
    Entry{TextOpenFilter,
          "All supported formats (*.txt;*.rtf)|*.txt;*.rtf|Text files (*.txt)|*.txt|"
          "Rich Text Format (*.rtf)|*.rtf|All files (*.*)|*.*",
          "Alle unterstützten Formate (*.txt;*.rtf)|*.txt;*.rtf|Textdateien (*.txt)|*.txt|"
          "Rich Text Format (*.rtf)|*.rtf|Alle Dateien (*.*)|*.*"},
    Entry{TextSaveFilter, "Text files (*.txt)|*.txt|All files (*.*)|*.*",
          "Textdateien (*.txt)|*.txt|Alle Dateien (*.*)|*.*"},
    Entry{TextUnnamed, "Unnamed", "Unbenannt"},
    Entry{TextSaveQuestionStart, "The file \"", "Die Datei \""},
    Entry{TextSaveQuestionMiddle, "\" was changed. Do you want to save the changes",
          "\" wurde geändert. Möchten Sie die Änderungen "},
    Entry{TextSaveQuestionEnd, "?", "speichern?"},
    Entry{TextSaveQuestionEndAsText, " in a text file?", "in einer Textdatei speichern?"},
    Entry{TextProgramSettings, "&Program settings...", "&Programm-Einstellungen..."},
    Entry{TextProgramSettingsTip, "Program settings...", "Programm-Einstellungen..."},
    Entry{TextProgramSettingsTitle, "Program settings", "Programm-Einstellungen"},
    Entry{TextProgramSettingsHelp, "Here you can configure Narravox Console.",
          "Hier können Sie Narravox Console konfigurieren."},
    Entry{TextLookAndFeel, "Look and feel", "Aussehen"},
    Entry{TextStyleLabel, "Style of the menu and toolbar:", "Stil von Menü und Symbolleiste:"},
    Entry{TextFontFrame, "Font of the text", "Schriftart des Textes"},
    Entry{TextChangeFont, "Ch&ange...", "&Ändern..."}, // "&Cancel" has C
    Entry{TextCancel, "&Cancel", "&Abbrechen"},
    Entry{TextBold, "Bold", "Fett"},
    Entry{TextItalic, "Italic", "Kursiv"},
    Entry{TextContents, "&Contents...", "&Inhalt..."},
    Entry{TextIndex, "Inde&x...", "Inde&x..."},
    Entry{TextSearch, "&Search...", "&Suchen..."},
    Entry{TextHelpFileMissing, "The help file could not be found!",
          "Die Hilfedatei wurde nicht gefunden!"},
    Entry{TextHelpTip, "Help...", "Hilfe..."},
    Entry{TextOpenFailed,
          "The file could not be opened! Please close all other applications, which use this "
          "file.",
          "Die Datei konnte nicht geöffnet werden! Bitte schließen Sie alle Anwendungen, welche "
          "auf diese Datei zugreifen."},
    Entry{TextSaveFailed, "The file \"%1\" could not be saved: %2",
          "Die Datei \"%1\" konnte nicht gespeichert werden: %2"},
    Entry{TextNoLibrary,
          "Narravox Console cannot start: the Narravox component is not installed or not "
          "registered (%1).",
          "Narravox Console kann nicht starten: Die Narravox-Komponente ist nicht installiert "
          "oder nicht registriert (%1)."},
    Entry{TextCallFailed, "Narravox could not carry out this command: %1",
          "Narravox konnte diesen Befehl nicht ausführen: %1"},
    Entry{TextDocument, "Document text", "Dokumenttext"},
    Entry{TextEncodingChanged,
          "The file \"%1\" was read as %2, which cannot hold every character of the text. "
          "It will be saved as UTF-8.",
          "Die Datei \"%1\" wurde als %2 gelesen; darin lassen sich nicht alle Zeichen des "
          "Textes speichern. Sie wird als UTF-8 gespeichert."},
    Entry{TextDamagedStore,
          "Narravox Console cannot start: the settings file is damaged (%1). Run "
          "\"narravox-reg repair\" to mend it; it keeps a backup of the file.",
          "Narravox Console kann nicht starten: Die Einstellungsdatei ist beschädigt (%1). "
          "Reparieren Sie sie mit \"narravox-reg repair\"; dabei wird eine Sicherung der Datei "
          "angelegt."},
    Entry{TextStop, "S&top reading", "Vorlesen &anhalten"},
    Entry{TextStopTip, "Stop reading (Esc)", "Vorlesen anhalten (Esc)"},
    Entry{TextUndo, "&Undo", "&Rückgängig"},
    Entry{TextRedo, "&Redo", "&Wiederholen"},
    Entry{TextRecentMissing,
          "The file \"%1\" no longer exists. It was removed from the list of recent files.",
          "Die Datei \"%1\" existiert nicht mehr. Sie wurde aus der Liste der zuletzt "
          "geöffneten Dateien entfernt."},
    Entry{TextFontName, "&Font:", "&Schriftart:"},
    Entry{TextFontSize, "&Size:", "&Größe:"},
    Entry{TextNotAFile,
          "\"%1\" is not a regular file (but a folder, a device, a pipe or a socket). The "
          "editor opens only files.",
          "\"%1\" ist keine gewöhnliche Datei (sondern ein Ordner, ein Gerät, eine Pipe oder "
          "ein Socket). Der Editor öffnet nur Dateien."},
    Entry{TextFileTooLarge,
          "The file \"%1\" is too large: it has %2 MB, the editor opens files of up to %3 MB.",
          "Die Datei \"%1\" ist zu groß: Sie hat %2 MB, der Editor öffnet Dateien bis %3 MB."},
    Entry{TextTooManyChars,
          "The file \"%1\" holds too much text: %2 characters, the editor shows up to %3 "
          "characters.",
          "Die Datei \"%1\" enthält zu viel Text: %2 Zeichen, der Editor zeigt bis zu %3 "
          "Zeichen."},
    Entry{TextTooManyLines,
          "The file \"%1\" has too many lines: %2, the editor shows up to %3 lines.",
          "Die Datei \"%1\" hat zu viele Zeilen: %2, der Editor zeigt bis zu %3 Zeilen."},
    Entry{TextLineTooLong,
          "The file \"%1\" has a line too long to show: line %2 has %3 characters, the "
          "editor shows lines of up to %4 characters.",
          "Die Datei \"%1\" hat eine zu lange Zeile: Zeile %2 hat %3 Zeichen, der Editor "
          "zeigt Zeilen mit bis zu %4 Zeichen."},
    Entry{TextLinkOfOtherUser,
          "\"%1\" is a link to \"%2\", and the link or that file belongs to another user. "
          "Do you want to save the document as \"%1\" in place of the link? \"%2\" stays "
          "as it is.",
          "\"%1\" ist eine Verknüpfung auf \"%2\", und die Verknüpfung oder diese Datei "
          "gehört einem anderen Benutzer. Möchten Sie das Dokument anstelle der Verknüpfung als "
          "\"%1\" speichern? \"%2\" bleibt unverändert."},
    Entry{TextOtherHardLinks,
          "The file \"%1\" has %2 more name(s) (hard links). Saving replaces the file under "
          "this name only; the other names keep the old text. Do you want to save?",
          "Die Datei \"%1\" hat %2 weitere(n) Namen (harte Verknüpfungen). Beim Speichern "
          "wird die Datei nur unter diesem Namen ersetzt; die anderen Namen behalten den alten "
          "Text. Möchten Sie speichern?"},
    Entry{TextReadingLine, "Reading line %1 of %2", "Lese Zeile %1 von %2"},
    Entry{TextFollowReading, "&Highlight the spoken word while reading",
          "Gesprochenes &Wort beim Vorlesen hervorheben"},
    Entry{TextSaveAudio, "Save as au&dio...", "Als Au&diodatei speichern..."},
    Entry{TextSaveAudioTitle, "Save as audio", "Als Audiodatei speichern"},
    Entry{TextSaveAudioFilter,
          "WAV (*.wav)|*.wav|FLAC (*.flac)|*.flac|Ogg Vorbis (*.ogg)|*.ogg|"
          "Ogg Opus (*.opus)|*.opus|MP3 (*.mp3)|*.mp3",
          "WAV-Datei (*.wav)|*.wav|FLAC-Datei (*.flac)|*.flac|Ogg-Vorbis-Datei (*.ogg)|*.ogg|"
          "Ogg-Opus-Datei (*.opus)|*.opus|MP3-Datei (*.mp3)|*.mp3"},
    Entry{TextExportTitle, "Saving as audio", "Speichern als Audiodatei"},
    Entry{TextMenuBarName, "Menu", "Menü"},
    Entry{TextToolBarName, "Toolbar", "Symbolleiste"},
    Entry{TextMoreButtons, "More buttons", "Weitere Schaltflächen"},
    Entry{TextExportFile, "Writing \"%1\"", "\"%1\" wird geschrieben"},
    Entry{TextExportStarting, "Starting...", "Wird begonnen..."},
    Entry{TextExportPercent, "%1 % done", "%1 % erledigt"},
    Entry{TextExportTimeLeft, ", about %1 min left", ", noch etwa %1 min"},
    Entry{TextExportProgress, "Progress", "Fortschritt"},
    // %2 is the component's reason, a sentence of its own.
    Entry{TextExportFailed, "The audio file \"%1\" could not be written.\n\n%2",
          "Die Audiodatei \"%1\" konnte nicht geschrieben werden.\n\n%2"},
    Entry{TextExportWritten, "Saved as audio: %1", "Als Audiodatei gespeichert: %1"},
    Entry{TextNothingToExport, "There is no text to save as audio.",
          "Es gibt keinen Text, der als Audiodatei gespeichert werden kann."},
    Entry{TextNoExport,
          "The installed Narravox component cannot write audio files (%1). Please install "
          "a newer version.",
          "Die installierte Narravox-Komponente kann keine Audiodateien schreiben (%1). Bitte "
          "installieren Sie eine neuere Version."},
};

// Starts as English, so texts looked up before the language is set are still found;
// setLanguageBase is the only writer and keeps it at kEnglish or kGerman.
int g_languageBase = kEnglish;

} // namespace

// Scans the rows in order until base + index equals the id, on every call; the order of the rows
// affects nothing but which duplicate wins.
QString LoadResString(int id) {
    // The column comes from the id alone: 2004 gives base 2000 and index 4, "&Speichern", while
    // 1004 gives "&Save". Any id below 2000, even 5, takes the English base, so 5 would need index
    // -995 and finds nothing.
    const int base = id >= kGerman ? kGerman : kEnglish;
    for (const Entry& entry : kTable)
        if (base + entry.index == id)
            return QString::fromUtf8(base == kGerman ? entry.german : entry.english);
    // An empty string for an id without an entry; text(TextNone) asks for index 0, which no row
    // has, and gets this empty string.
    return QString();
}

// Read by text() on every lookup, so a new base shows in the next lookup; strings already handed
// out keep their language.
int languageBase() {
    return g_languageBase;
}

// Any value other than 2000 becomes English: 0, 1031 or a negative number all store 1000.
void setLanguageBase(int base) {
    g_languageBase = base == kGerman ? kGerman : kEnglish;
}

} // namespace nv::console
