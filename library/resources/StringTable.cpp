/*
 * Keeps every text of the library in one sorted compile-time table of identifier and UTF-16 text,
 * and finds an entry by binary search. An identifier is either one of the four bilingual entries
 * or a language base plus a TextId value, so loadText only adds the two. loadString does the
 * search, and hasString tests its result for null. Two static_asserts keep the table sorted and
 * its size equal to the bilingual span plus two full languages, so a missing or extra text fails
 * the build.
 */
#include "resources/StringTable.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace nv::resources {

namespace {

// One row of the table: the full identifier and its text.
struct Entry {
    // Either 500..503 or a language base plus a TextId value, e.g. 2000 + 47 = 2047 for the German
    // Stop caption.
    int id;
    // A null-terminated UTF-16 literal with static storage; it becomes a QString only when it is
    // looked up.
    const char16_t* text;
};

// Sorted by identifier. Leading and trailing blanks belong to the texts.
constexpr Entry entries[] = {
    {500, u"Click on a language to use it in Narravox."},
    {501, u"Klicken Sie auf eine Sprache, um diese in Narravox zu benutzen."},
    {502, u"Importing old settings..."},
    {503, u"Alte Einstellungen werden importiert..."},

    {1001, u"&About..."},
    {1002, u"Speech output"},
    {1003, u"Miscellaneous settings"},
    {1004, u"Test the settings"},
    {1005, u"Path"},
    {1006, u"Path to the Agents:"},
    {1007, u"&Browse..."},
    {1008, u"Selected Agent:"},
    {1009, u"&Select Agent"},
    {1010, u"Here you set the path to the Microsoft Agents and you can select an Agent, which "
           u"shall speak the text."},
    {1011, u"Voice"},
    {1012, u"Speech driver:"},
    {1013, u"Language:"},
    {1014, u"Voice:"},
    {1015, u"Voice settings"},
    {1016, u"Volume"},
    {1017, u"Voice pitch"},
    {1018, u"Reading speed"},
    {1019, u"Here you set speech driver, language and voice and voice settings like volume, voice "
           u"pitch and reading speed."},
    {1020, u"Loading speech drivers..."},
    {1021, u"Please select "},
    {1022, u"an Agent"},
    {1023, u"a voice"},
    {1024, u"!"},
    {1025, u"Repeat text"},
    {1026, u"Repeat text by default:"},
    {1027, u"time(s)"},
    {1028, u"Brackets"},
    {1029, u"Read content of brackets:"},
    {1030, u"To show information about the used wrapper, please click on \"Wrapper information\""},
    {1031, u"&Wrapper information"},
    {1032, u"Loading Agents..."},
    {1033, u"At the moment system information is not available!"},
    {1034, u"&System Info..."},
    {1035, u"This component is used by the following wrapper:"},
    {1036, u"The settings of Scriptalk 1.x/Narravox 1.x were successfully imported. Shall the old "
           u"settings be deleted? (select \"No\" if you have also installed Scriptalk 1.x or "
           u"Narravox 1.x)"},
    {1037, u"Select the path to the Agents"},
    {1038, u"In this folder no ACS files (Microsoft Agent) were found!"},
    {1039, u"Please enter the path to the Microsoft Agents!"},
    {1040, u"Here you can set miscellaneous."},
    {1041, u"Test text"},
    {1042, u"Test text:"},
    {1043, u"Hello! This is a test!"},
    {1044, u"The help file could not be found!"},
    {1045, u"(None)"},
    {1046, u"&Help..."},
    {1047, u"Stop"},
    {1048, u"No "},
    {1049, u"Agent file"},
    {1050, u"speed"},
    {1051, u"voice pitch"},
    {1052, u"volume"},
    {1053, u" was set!"},
    {1054, u"Wrapper information"},
    {1055, u"repeat number"},
    {1056, u"brackets reading mode"},
    {1057, u"or a wrong TTS ID"},
    {1058, u"Narravox Options"},
    {1059, u"&Cancel"},
    // Ours: the import names old values it could not convert.
    {1060, u"These old settings could not be converted and were not imported:"},
    // Ours: OK names a setting that could not be stored instead of closing.
    {1061, u"The settings could not be saved:"},
    // Ours: a stored number that cannot be read is named, and may be reset.
    {1062, u"The stored setting \"%1\" holds \"%2\", which is no valid number (%3)."},
    {1063, u"Reset this setting to its default and go on?"},
    {1064, u"type mismatch"},
    {1065, u"overflow"},
    // Ours: what could not be loaded or written, named in the user's language.
    {1066, u"The character file \"%1\" cannot be loaded"},
    {1067, u"The setting \"%1\" could not be written to the file %2: %3"},
    {1068, u"access was denied."},
    {1069, u"the file is damaged or cannot be written."},
    // Ours: why a text could not be saved as audio. The causes of a file that cannot be
    // written are short phrases after the sentence's colon.
    {1070, u"There is nothing to write: the text is empty."},
    {1071, u"No file name was given to write to."},
    {1072, u"\"%1\" is no audio format we write (%2)."},
    {1073, u"The format cannot be told from the name %1: give one of %2, or a name ending in "
           u"one of them."},
    {1074, u"The TTS mode id \"%1\" is not that of an installed voice (narravox-say "
           u"--list-voices lists them)."},
    {1075, u"No voice is installed (is espeak-ng-data or flite installed?)."},
    {1076, u"The voice %1 - %2 cannot be written to a file: its engine plays its speech itself "
           u"(eSpeak NG and flite voices can)."},
    {1077, u"Writing %1 was cancelled; no file was left."},
    {1078, u"The speech could not be written: %1."},
    {1079, u"Cannot write %1: %2."},
    {1080, u"permission denied"},
    {1081, u"no space left on device"},
    {1082, u"read-only file system"},
    {1083, u"the folder does not exist"},
    {1084, u"disk quota exceeded"},
    {1085, u"it is a folder"},

    {2001, u"&Info..."},
    {2002, u"Sprachausgabe"},
    {2003, u"Verschiedene Einstellungen"},
    {2004, u"Einstellungen testen"},
    {2005, u"Pfad"},
    {2006, u"Pfad zu den Agenten:"},
    {2007, u"&Durchsuchen..."},
    {2008, u"Gewählter Agent:"},
    {2009, u"Agent &wählen"},
    {2010, u"Hier stellen Sie den Pfad zu den Microsoft Agenten ein und können einen Agenten "
           u"auswählen, welcher später den Text sprechen soll."},
    {2011, u"Stimme"},
    {2012, u"Sprachtreiber:"},
    {2013, u"Sprache:"},
    {2014, u"Stimme:"},
    {2015, u"Stimmeinstellungen"},
    {2016, u"Lautstärke"},
    {2017, u"Stimmhöhe"},
    {2018, u"Lesegeschwindigkeit"},
    {2019, u"Hier stellen Sie Sprachtreiber, Sprache, Stimme und weitere Einstellungen wie "
           u"Lautstärke, Stimmhöhe und Lesegeschwindigkeit ein."},
    {2020, u"Sprachtreiber werden geladen..."},
    {2021, u"Bitte wählen Sie "},
    {2022, u"einen Agent"},
    {2023, u"eine Stimme"},
    {2024, u" aus!"},
    {2025, u"Text wiederholen"},
    {2026, u"Text standardmäßig wiederholen:"},
    {2027, u"mal"},
    {2028, u"Klammern"},
    {2029, u"Inhalt von Klammern vorlesen:"},
    {2030, u"Um Informationen über den verwendeten Wrapper anzuzeigen, klicken Sie bitte auf "
           u"\"Wrapper-Informationen\"."},
    {2031, u"&Wrapper-Informationen"},
    {2032, u"Agenten werden geladen..."},
    {2033, u"Systeminformationen sind momentan nicht verfügbar!"},
    {2034, u"&Systeminfo..."},
    {2035, u"Diese Komponente wird von folgendem Wrapper benutzt:"},
    {2036,
     u"Die Einstellungen aus Scriptalk 1.x/Narravox 1.x wurden erfolgreich importiert! Sollen "
     u"die alten Einstellungen jetzt gelöscht werden? (wählen Sie \"Nein\", wenn Sie noch "
     u"Scriptalk 1.x oder Narravox 1.x installiert haben)"},
    {2037, u"Pfad zu den Agenten auswählen"},
    {2038, u"In diesem Ordner wurden keine ACS-Dateien (Microsoft Agent) gefunden!"},
    {2039, u"Bitte stellen Sie den Pfad zu den Microsoft Agenten ein!"},
    {2040, u"Hier stellen Sie Verschiedenes ein."},
    {2041, u"Test-Text"},
    {2042, u"Test-Text:"},
    {2043, u"Hallo! Dies ist ein Test!"},
    {2044, u"Die Hilfedatei wurde nicht gefunden!"},
    {2045, u"(Kein)"},
    {2046, u"&Hilfe..."},
    {2047, u"Stopp"},
    {2048, u"Es wurde "},
    {2049, u"keine Agent-Datei"},
    {2050, u"keine Geschwindigkeit"},
    {2051, u"keine Stimmhöhe"},
    {2052, u"keine Lautstärke"},
    {2053, u" eingestellt!"},
    {2054, u"Wrapper-Informationen"},
    {2055, u"keine Wiederholungszahl"},
    {2056, u"kein Klammer-Lesemodus"},
    {2057, u"keine oder eine falsche TTS-ID"},
    {2058, u"Narravox Optionen"},
    {2059, u"&Abbrechen"},
    {2060, u"Diese alten Einstellungen konnten nicht umgewandelt werden und wurden nicht "
           u"importiert:"},
    {2061, u"Die Einstellungen konnten nicht gespeichert werden:"},
    {2062, u"Die gespeicherte Einstellung \"%1\" enthält \"%2\", was keine gültige Zahl ist "
           u"(%3)."},
    {2063, u"Diese Einstellung auf ihren Standardwert zurücksetzen und fortfahren?"},
    {2064, u"Typen unverträglich"},
    {2065, u"Überlauf"},
    {2066, u"Die Agent-Datei \"%1\" kann nicht geladen werden"},
    {2067, u"Die Einstellung \"%1\" konnte nicht in die Datei %2 geschrieben werden: %3"},
    {2068, u"Der Zugriff wurde verweigert."},
    {2069, u"Die Datei ist beschädigt oder nicht beschreibbar."},
    {2070, u"Es gibt nichts zu schreiben: Der Text ist leer."},
    {2071, u"Es wurde keine Datei angegeben, in die geschrieben werden soll."},
    {2072, u"\"%1\" ist kein Audioformat, das geschrieben werden kann (%2)."},
    {2073, u"Das Format lässt sich aus dem Namen %1 nicht erkennen: Geben Sie eines von %2 an "
           u"oder einen Namen, der auf eines davon endet."},
    {2074, u"Die TTS-ID \"%1\" gehört zu keiner installierten Stimme (narravox-say "
           u"--list-voices listet sie auf)."},
    {2075, u"Es ist keine Stimme installiert (sind espeak-ng-data oder flite installiert?)."},
    {2076, u"Die Stimme %1 - %2 kann nicht in eine Datei geschrieben werden: Der Sprachtreiber "
           u"dieser Stimme spielt die Sprachausgabe selbst ab (mit eSpeak-NG- und "
           u"flite-Stimmen geht es)."},
    {2077, u"Das Schreiben von %1 wurde abgebrochen; es blieb keine Datei zurück."},
    {2078, u"Die Sprachausgabe konnte nicht geschrieben werden: %1."},
    {2079, u"%1 kann nicht geschrieben werden: %2."},
    {2080, u"keine Berechtigung"},
    {2081, u"kein Speicherplatz mehr auf dem Datenträger"},
    {2082, u"schreibgeschütztes Dateisystem"},
    {2083, u"Ordner nicht vorhanden"},
    {2084, u"Speicherkontingent erschöpft"},
    {2085, u"das ist ein Ordner"},
};

// Checked at compile time because lower_bound in loadString needs ascending ids. The strict
// comparison also rejects a duplicate id, which the search would otherwise resolve to only one of
// the rows.
constexpr bool sortedById() {
    // Compares each row with its predecessor, starting at the second so that i - 1 is valid; an
    // empty or one-row table counts as sorted.
    for (std::size_t i = 1; i < std::size(entries); ++i) {
        if (entries[i - 1].id >= entries[i].id)
            return false;
    }
    return true;
}
// A reordered row, or a new row put in the wrong place, stops compilation here instead of making
// lookups miss.
static_assert(sortedById());
// With 4 bilingual entries and 85 texts per language the table must hold 4 + 2 * 85 = 174 rows; a
// text added to one language only, or a raised LanguageTextCount without new texts, breaks the
// build.
static_assert(std::size(entries) ==
              (LastBilingualId - FirstBilingualId + 1) + 2 * LanguageTextCount);

} // namespace

// Binary search over the sorted table; a null QString, not an empty one, means there is no such
// entry, which is what hasString tests.
QString loadString(int id) {
    // lower_bound gives the first row whose id is not below the key: for 1047 that is the Stop row
    // itself, for 504 it is the row 1001.
    const auto it = std::lower_bound(std::begin(entries), std::end(entries), id,
                                     [](const Entry& e, int key) { return e.id < key; });
    // Running past the end (any id above 2085) or landing on a row with a larger id (504, 1086)
    // means the id is absent.
    if (it == std::end(entries) || it->id != id)
        return QString();
    // Builds the QString from the stored literal on each call; nothing is cached.
    return QString::fromUtf16(it->text);
}

bool hasString(int id) {
    // True only for ids that have a row; it costs a full lookup and conversion.
    return !loadString(id).isNull();
}

// Adds the TextId value to the base without any check, so a base with no texts gives a null
// QString, e.g. -1 + 47 = 46 finds no row.
QString loadText(int languageBase, TextId id) {
    // Example: base 1000 and TextId::CancelButton (59) give entry 1059, "&Cancel".
    return loadString(languageBase + static_cast<int>(id));
}

} // namespace nv::resources
