#include "help/HtmlScan.h"

#include <QHash>
#include <QStringDecoder>

#include <algorithm>

namespace nv::help {

namespace {

const QHash<QString, QChar>& namedEntities() {
    static const QHash<QString, QChar> names = {
        {QStringLiteral("amp"), u'&'},
        {QStringLiteral("lt"), u'<'},
        {QStringLiteral("gt"), u'>'},
        {QStringLiteral("quot"), u'"'},
        {QStringLiteral("apos"), u'\''},
        {QStringLiteral("nbsp"), QChar(0xA0)},
        {QStringLiteral("auml"), u'ä'},
        {QStringLiteral("ouml"), u'ö'},
        {QStringLiteral("uuml"), u'ü'},
        {QStringLiteral("Auml"), u'Ä'},
        {QStringLiteral("Ouml"), u'Ö'},
        {QStringLiteral("Uuml"), u'Ü'},
        {QStringLiteral("szlig"), u'ß'},
        {QStringLiteral("copy"), QChar(0xA9)},
        {QStringLiteral("ndash"), QChar(0x2013)},
        {QStringLiteral("mdash"), QChar(0x2014)},
        {QStringLiteral("hellip"), QChar(0x2026)},
        {QStringLiteral("rarr"), QChar(0x2192)},
        {QStringLiteral("bdquo"), QChar(0x201E)},
        {QStringLiteral("ldquo"), QChar(0x201C)},
        {QStringLiteral("rdquo"), QChar(0x201D)},
    };
    return names;
}

bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u':' || c == u'/' || c == u'!';
}

// Reads the attributes of a tag between from and end (the position of '>').
void readAttributes(const QString& html, qsizetype from, qsizetype end, HtmlTag* tag) {
    qsizetype at = from;
    while (at < end) {
        while (at < end && (html[at].isSpace() || html[at] == u'/'))
            ++at;
        const qsizetype nameStart = at;
        while (at < end && !html[at].isSpace() && html[at] != u'=' && html[at] != u'/')
            ++at;
        const QStringView name = QStringView(html).sliced(nameStart, at - nameStart);
        while (at < end && html[at].isSpace())
            ++at;
        QStringView value;
        if (at < end && html[at] == u'=') {
            ++at;
            while (at < end && html[at].isSpace())
                ++at;
            if (at < end && (html[at] == u'"' || html[at] == u'\'')) {
                const QChar quote = html[at++];
                // Only up to the tag's end: a quote left open must not send every tag
                // of a damaged page searching the rest of it.
                qsizetype close = QStringView(html).first(end).indexOf(quote, at);
                if (close < 0)
                    close = end;
                value = QStringView(html).sliced(at, close - at);
                at = close + 1;
            } else {
                const qsizetype valueStart = at;
                while (at < end && !html[at].isSpace())
                    ++at;
                value = QStringView(html).sliced(valueStart, at - valueStart);
            }
        }
        if (!name.isEmpty())
            tag->attributes.append({name, value});
    }
}

} // namespace

bool HtmlTag::hasAttribute(QStringView name) const {
    return std::any_of(attributes.cbegin(), attributes.cend(), [&](const auto& attribute) {
        return attribute.first.compare(name, Qt::CaseInsensitive) == 0;
    });
}

QString HtmlTag::attribute(QStringView name) const {
    for (auto it = attributes.crbegin(); it != attributes.crend(); ++it)
        if (it->first.compare(name, Qt::CaseInsensitive) == 0)
            return decodeEntities(it->second.isNull() ? QString() : it->second.toString());
    return {};
}

QString decodeEntities(const QString& text) {
    if (!text.contains(u'&'))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype at = 0; at < text.size(); ++at) {
        const qsizetype semicolon = text[at] == u'&' ? text.indexOf(u';', at) : -1;
        if (semicolon < 0 || semicolon - at > 10) {
            out += text[at];
            continue;
        }
        const QString entity = text.mid(at + 1, semicolon - at - 1);
        bool ok = false;
        uint code = 0;
        if (entity.startsWith(u'#'))
            code = entity.startsWith(QLatin1String("#x"), Qt::CaseInsensitive)
                       ? entity.mid(2).toUInt(&ok, 16)
                       : entity.mid(1).toUInt(&ok, 10);
        if (ok && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)) {
            out += QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
        } else if (namedEntities().contains(entity)) {
            out += namedEntities().value(entity);
        } else {
            out += text[at];
            continue;
        }
        at = semicolon;
    }
    return out;
}

QString decodePage(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder latin(QStringDecoder::Latin1);
    return latin(bytes);
}

void scanHtml(const QString& html, const std::function<void(const QString&)>& onText,
              const std::function<void(const HtmlTag&)>& onTag) {
    qsizetype at = 0;
    QString skipUntil; // the end tag of a script or style element
    while (at < html.size()) {
        const qsizetype open = html.indexOf(u'<', at);
        const qsizetype textEnd = open < 0 ? html.size() : open;
        if (textEnd > at && skipUntil.isEmpty() && onText)
            onText(decodeEntities(html.mid(at, textEnd - at)));
        if (open < 0)
            break;
        if (html.mid(open, 4) == QLatin1String("<!--")) {
            const qsizetype close = html.indexOf(QLatin1String("-->"), open + 4);
            at = close < 0 ? html.size() : close + 3;
            continue;
        }
        qsizetype nameEnd = open + 1;
        while (nameEnd < html.size() && isNameChar(html[nameEnd]))
            ++nameEnd;
        if (nameEnd == open + 1) { // a lone '<' is text
            if (skipUntil.isEmpty() && onText)
                onText(QStringLiteral("<"));
            at = open + 1;
            continue;
        }
        qsizetype close = html.indexOf(u'>', nameEnd);
        if (close < 0)
            close = html.size();
        HtmlTag tag;
        tag.name = html.mid(open + 1, nameEnd - open - 1).toLower();
        if (tag.name.size() > 1 && tag.name.endsWith(u'/')) // "<br/>"
            tag.name.chop(1);
        at = close + 1;
        if (!skipUntil.isEmpty()) {
            if (tag.name == skipUntil)
                skipUntil.clear();
            continue;
        }
        readAttributes(html, nameEnd, close, &tag);
        if (tag.name == u"script" || tag.name == u"style")
            skipUntil = u'/' + tag.name;
        if (onTag)
            onTag(tag);
    }
}

} // namespace nv::help
