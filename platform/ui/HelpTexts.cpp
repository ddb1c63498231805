/*
 * Holds the two fixed sets of viewer texts as function-local statics. They are built on the first
 * call and returned by reference, so a caller may keep the reference for the life of the program.
 * The initialisers are positional, in the field order of HelpTexts, so an entry out of place puts
 * its text into the wrong field. Callers fill %1 with QString::arg, and & marks the mnemonic
 * letter of a label.
 */
#include "ui/HelpTexts.h"

#include <QFileInfo>

namespace nv::ui {

// german is the only switch. HelpViewer works it out from the file name through isGermanHelpFile,
// so it is known even for a book that fails to open.
const HelpTexts& helpTexts(bool german) {
    // There are 19 strings, one for each of the 19 QString fields, in declaration order.
    static const HelpTexts english{
        QStringLiteral("Narravox Help"),
        QStringLiteral("&Contents"),
        QStringLiteral("I&ndex"),
        QStringLiteral("&Search"),
        QStringLiteral("&Back"),
        QStringLiteral("&Forward"),
        QStringLiteral("&Type in the keyword to find:"),
        QStringLiteral("&Display"),
        QStringLiteral("Type in the &word(s) to search for:"),
        QStringLiteral("&List Topics"),
        QStringLiteral("Topics found: %1"),
        QStringLiteral("No topics found."),
        QStringLiteral("Page"),
        QStringLiteral("The page %1 is not in this help file."),
        QStringLiteral("The help file %1 could not be found."),
        QStringLiteral("%1 is not a help file that can be shown."),
        QStringLiteral("The help file %1 is damaged or incomplete and cannot be shown."),
        QStringLiteral("The help file %1 is too large to be shown."),
        QStringLiteral("The help file %1 cannot be read (no permission, or it is a folder)."),
    };
    // Same order as the English set. The long messages are split into adjacent literals, which the
    // compiler joins into one string.
    static const HelpTexts deutsch{
        QStringLiteral("Narravox-Hilfe"),
        QStringLiteral("&Inhalt"),
        QStringLiteral("I&ndex"),
        QStringLiteral("&Suchen"),
        QStringLiteral("&Zurück"),
        QStringLiteral("&Vorwärts"),
        QStringLiteral("Zu suchendes &Schlüsselwort eingeben:"),
        QStringLiteral("&Anzeigen"),
        QStringLiteral("Zu suchende &Wörter eingeben:"),
        QStringLiteral("&Themen auflisten"),
        QStringLiteral("Gefundene Themen: %1"),
        QStringLiteral("Keine Themen gefunden."),
        QStringLiteral("Seite"),
        QStringLiteral("Die Seite %1 ist nicht in dieser Hilfedatei."),
        QStringLiteral("Die Hilfedatei %1 wurde nicht gefunden."),
        QStringLiteral("%1 ist keine Hilfedatei, die angezeigt werden kann."),
        QStringLiteral("Die Hilfedatei %1 ist beschädigt oder unvollständig und kann nicht "
                       "angezeigt werden."),
        QStringLiteral("Die Hilfedatei %1 ist zu groß, um angezeigt zu werden."),
        QStringLiteral("Die Hilfedatei %1 kann nicht gelesen werden (keine Berechtigung, oder "
                       "sie ist ein Ordner)."),
    };
    return german ? deutsch : english;
}

// completeBaseName drops only the last suffix, and the test ignores case. So "help_DE.chm"
// matches, while "help_de.x.chm" tests "help_de.x" and does not match.
bool isGermanHelpFile(const QString& file) {
    return QFileInfo(file).completeBaseName().endsWith(QLatin1String("_de"), Qt::CaseInsensitive);
}

} // namespace nv::ui
