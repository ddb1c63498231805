#pragma once
// A forgiving scanner for the HTML of help pages and site maps: text runs and tags with
// their attributes, entities decoded. Enough for our own pages and for damaged ones; not
// a full HTML parser.

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>

#include <functional>
#include <utility>

namespace nv::help {

struct HtmlTag {
    QString name; // lower case; an end tag starts with '/' ("/ul")
    // Names and values as written, in the text being scanned: valid while onTag runs. Most
    // tags are never asked for their attributes, so none is copied or decoded until asked.
    QVarLengthArray<std::pair<QStringView, QStringView>, 8> attributes;

    // Names are compared without regard to case.
    bool hasAttribute(QStringView name) const;
    // The last value given to that name, entities decoded, or a null string.
    QString attribute(QStringView name) const;
};

// Calls onText for each run of text (entities decoded) and onTag for each tag, in order.
// Comments are skipped; the contents of script and style elements are not text.
void scanHtml(const QString& html, const std::function<void(const QString&)>& onText,
              const std::function<void(const HtmlTag&)>& onTag);

// "&amp;", "&#228;", "&#xE4;" and the named entities of Latin-1 letters.
QString decodeEntities(const QString& text);

// The page with a zero-width space put into each run of text longer than maxRun characters
// without a space. Qt lays out a word that does not fit a line in time that grows with the
// square of its length: a page of a million '&' would keep the viewer busy for minutes.
// Tags, comments, entities, script and style are left as they are; a run is counted across
// them, so a tag inside a word does not hide its length.
QString withBreaksInLongWords(const QString& html, qsizetype maxRun = 256);

// Page bytes as text: UTF-8 when they are valid UTF-8, else Windows Latin-1.
QString decodePage(const QByteArray& bytes);

} // namespace nv::help
