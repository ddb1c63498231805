#pragma once
// The help viewer's own captions and messages, in the language of the book it shows.

#include <QString>

namespace nv::ui {

struct HelpTexts {
    QString windowTitle;
    QString contents, index, search; // the three tabs
    QString back, forward;
    QString indexPrompt, display;
    QString searchPrompt, listTopics, topicsFound, noTopics;
    QString page;                                    // accessible name of the page view
    QString pageMissing;                             // %1: the page's path
    QString missing, notHelpFile, damaged, tooLarge; // %1: the file
    QString unreadable;                              // %1: the file
};

const HelpTexts& helpTexts(bool german);

// A book that cannot be opened does not tell its language; the file name does
// ("Narravox_de.chm").
bool isGermanHelpFile(const QString& file);

} // namespace nv::ui
