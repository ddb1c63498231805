#pragma once
// A forgiving scanner for the HTML of help pages and site maps: text runs and tags with
// their attributes, entities decoded. Enough for our own pages and for damaged ones; not
// a full HTML parser.

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <utility>

namespace nv::help {

struct HtmlTag {
    QString name; // lower case; an end tag starts with '/' ("/ul")
    // Names in lower case, values decoded, in the order written. A list: tags have few
    // attributes, and a table for each would cost more than it saves.
    QList<std::pair<QString, QString>> attributes;

    bool hasAttribute(QStringView lowerName) const;
    // The value of the last attribute of that name, or a null string.
    QString attribute(QStringView lowerName) const;
};

// Calls onText for each run of text (entities decoded) and onTag for each tag, in order.
// Comments are skipped; the contents of script and style elements are not text.
void scanHtml(const QString& html, const std::function<void(const QString&)>& onText,
              const std::function<void(const HtmlTag&)>& onTag);

// "&amp;", "&#228;", "&#xE4;" and the named entities of Latin-1 letters.
QString decodeEntities(const QString& text);

// Page bytes as text: UTF-8 when they are valid UTF-8, else Windows Latin-1.
QString decodePage(const QByteArray& bytes);

} // namespace nv::help
