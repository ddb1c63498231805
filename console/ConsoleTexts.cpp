#include "ConsoleTexts.h"

#include <array>

namespace console {
namespace {

struct Entry {
    int index;
    const char* english;
    const char* german;
};

// One source for both languages (UTF-8). Leading and trailing blanks belong to the texts.
constexpr std::array kTable = {
    Entry{1, "&File", "&Datei"},
    Entry{2, "&New", "&Neu"},
    Entry{3, "&Open...", "&Öffnen..."},
    Entry{4, "&Save", "&Speichern"},
    Entry{5, "Save &As...", "Speichern &unter..."},
    Entry{6, "&Read out", "&Vorlesen"},
    Entry{7, "Narravox opt&ions...", "Narravox &Optionen..."},
    Entry{8, "&Exit", "&Beenden"},
    Entry{9, "&Edit", "&Bearbeiten"},
    Entry{10, "Cu&t", "&Ausschneiden"},
    Entry{11, "&Copy", "&Kopieren"},
    Entry{12, "&Paste", "&Einfügen"},
    Entry{13, "Select &all", "Alles &markieren"},
    Entry{14, "&Help", "&Hilfe"},
    Entry{15, "&About...", "Inf&o..."},
    Entry{16, "New", "Neu"},
    Entry{17, "Open...", "Öffnen.."},
    Entry{18, "Save", "Speichern"},
    Entry{19, "Cut", "Ausschneiden"},
    Entry{20, "Copy", "Kopieren"},
    Entry{21, "Paste", "Einfügen"},
    Entry{22, "Read out", "Vorlesen"},
    Entry{23, "Narravox Options...", "Narravox Optionen..."},
    Entry{24,
          "All supported formats (*.txt;*.rtf)|*.txt;*.rtf|Text files (*.txt)|*.txt|"
          "Rich Text Format (*.rtf)|*.rtf|All files (*.*)|*.*",
          "Alle unterstützten Formate (*.txt;*.rtf)|*.txt;*.rtf|Textdateien (*.txt)|*.txt|"
          "Rich Text Format (*.rtf)|*.rtf|Alle Dateien (*.*)|*.*"},
    Entry{25, "Text files (*.txt)|*.txt|All files (*.*)|*.*",
          "Textdateien (*.txt)|*.txt|Alle Dateien (*.*)|*.*"},
    Entry{26, "Unnamed", "Unbenannt"},
    Entry{27, "The file \"", "Die Datei \""},
    Entry{28, "\" was changed. Do you want to save the changes",
          "\" wurde geändert. Möchten Sie die Änderungen "},
    Entry{29, "?", "speichern?"},
    Entry{30, " in a text file?", "in einer Textdatei speichern?"},
    Entry{31, "&Program settings...", "&Programm-Einstellungen..."},
    Entry{32, "Program settings...", "Programm-Einstellungen..."},
    Entry{33, "Program settings", "Programm-Einstellungen"},
    Entry{34, "Here you can configure Narravox Console.",
          "Hier können Sie Narravox Console konfigurieren."},
    Entry{35, "Look and feel", "Aussehen"},
    Entry{36, "Style of the menu and toolbar:", "Stil von Menü und Symbolleiste:"},
    Entry{37, "Font of the text", "Schriftart des Textes"},
    Entry{38, "&Change...", "&Ändern..."},
    Entry{39, "&Cancel", "&Abbrechen"},
    Entry{40, "Bold", "Fett"},
    Entry{41, "Italic", "Kursiv"},
    Entry{42, "&Contents...", "&Inhalt..."},
    Entry{43, "Inde&x...", "Inde&x..."},
    Entry{44, "&Search...", "&Suchen..."},
    Entry{45, "The help file could not be found!", "Die Hilfedatei wurde nicht gefunden!"},
    Entry{46, "Help...", "Hilfe..."},
    Entry{47,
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
    Entry{TextReadingLine, "Reading line %1 of %2", "Lese Zeile %1 von %2"},
    Entry{TextFollowReading, "&Highlight the spoken word while reading",
          "Gesprochenes &Wort beim Vorlesen hervorheben"},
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

} // namespace console
