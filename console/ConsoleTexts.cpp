#include "ConsoleTexts.h"

#include <array>

namespace nv::console {
namespace {

struct Entry {
    int index;
    const char* english;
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
    Entry{TextChangeFont, "&Change...", "&Ändern..."},
    Entry{TextCancel, "&Cancel", "&Abbrechen"},
    Entry{TextBold, "Bold", "Fett"},
    Entry{TextItalic, "Italic", "Kursiv"},
    Entry{TextContents, "&Contents...", "&Inhalt..."},
    Entry{TextIndex, "Inde&x...", "Inde&x..."},
    Entry{TextSearch, "&Search...", "&Suchen..."},
    Entry{TextHelpFileMissing, "The help file could not be found!", "Die Hilfedatei wurde nicht gefunden!"},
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
};

int g_languageBase = kEnglish;

} // namespace

QString LoadResString(int id) {
    const int base = id >= kGerman ? kGerman : kEnglish;
    for (const Entry& entry : kTable)
        if (base + entry.index == id)
            return QString::fromUtf8(base == kGerman ? entry.german : entry.english);
    return QString();
}

int languageBase() {
    return g_languageBase;
}

void setLanguageBase(int base) {
    g_languageBase = base == kGerman ? kGerman : kEnglish;
}

} // namespace nv::console
