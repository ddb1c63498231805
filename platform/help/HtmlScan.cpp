/*
 * Scans HTML in one forward pass. scanHtml hands each run of text, with entities decoded, to
 * onText and each tag to onTag. Tag names are lower-cased, and attributes stay views into the
 * scanned string until HtmlTag::attribute decodes one on request. Comments are skipped, and so is
 * everything between a script or style tag and its end tag. withBreaksInLongWords is a separate
 * state machine over the same markup that inserts U+200B into long runs and copies the page only
 * once it must change. decodePage chooses UTF-8 or Latin-1 before either scan.
 */
#include "help/HtmlScan.h"

#include <QHash>
#include <QStringDecoder>

#include <algorithm>

namespace nv::help {

namespace {

// The characters of an entity between '&' and ';', and one more.
constexpr qsizetype kLongestEntity = 10;

// Built once on first use. Keys are case-sensitive, so "Auml" and "auml" are different entities.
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

// '/' and '!' are name characters, so "</ul" and "<!DOCTYPE" read as names; a trailing '/' as in
// "br/" is removed later.
bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u':' || c == u'/' || c == u'!';
}

// Reads the attributes of a tag between from and end (the position of '>').
void readAttributes(const QString& html, qsizetype from, qsizetype end, HtmlTag* tag) {
    qsizetype at = from;
    while (at < end) {
        // Each pass takes at least one character: a name stops only at a space, '/' or '=', the
        // first two are skipped here, and '=' is taken by the value step.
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
                // When close fell back to end, at becomes end + 1 and the loop stops.
                at = close + 1;
            } else {
                const qsizetype valueStart = at;
                while (at < end && !html[at].isSpace())
                    ++at;
                value = QStringView(html).sliced(valueStart, at - valueStart);
            }
        }
        // A stray "=x" with no name is read and dropped.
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
    // Searches from the back so the last value given to a name wins. A name written without '='
    // has a null view and gives a null string, the same as an absent name.
    for (auto it = attributes.crbegin(); it != attributes.crend(); ++it)
        if (it->first.compare(name, Qt::CaseInsensitive) == 0)
            return decodeEntities(it->second.isNull() ? QString() : it->second.toString());
    return {};
}

QString decodeEntities(const QString& text) {
    if (!text.contains(u'&'))
        return text;
    // Looking only as far as an entity can reach keeps a page of '&' without ';' one pass
    // long.
    QString out;
    out.reserve(text.size());
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text[at] != u'&') {
            out += text[at];
            continue;
        }
        // Example: at "&auml;x", ahead is "auml;x", length is 4, "auml" maps to 'ä', and at moves
        // to the ';', which the loop's ++at passes.
        const QStringView ahead =
            QStringView(text).sliced(at + 1, qMin(kLongestEntity, text.size() - at - 1));
        const qsizetype length = ahead.indexOf(u';');
        if (length < 0) {
            out += text[at];
            continue;
        }
        const QString entity = ahead.first(length).toString();
        bool ok = false;
        uint code = 0;
        // "#xE4" is read as hex E4 (228) and "#228" as decimal; an empty or malformed number
        // leaves ok false.
        if (entity.startsWith(u'#'))
            code = entity.startsWith(QLatin1String("#x"), Qt::CaseInsensitive)
                       ? entity.mid(2).toUInt(&ok, 16)
                       : entity.mid(1).toUInt(&ok, 10);
        // Zero, surrogate and out-of-range code points fall through to the name lookup, which
        // fails, so their text stays as written.
        if (ok && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)) {
            out += QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
        } else if (const auto named = namedEntities().constFind(entity);
                   named != namedEntities().cend()) {
            out += *named;
        } else {
            // Only the '&' is copied; the characters after it are scanned again as plain text.
            out += text[at];
            continue;
        }
        at += length + 1;
    }
    return out;
}

QString withBreaksInLongWords(const QString& html, qsizetype maxRun) {
    enum class In { Text, Tag, Quoted, Comment, Raw };
    In in = In::Text;
    QChar quote;
    QStringView rawEnd;     // "</script" or "</style" while in Raw
    qsizetype tagName = -1; // where the name of the tag being read starts
    // Counts characters in every state (see the increment at the loop's end), so a tag inside a
    // word adds to its run.
    qsizetype run = 0;      // characters since the last space of the text
    qsizetype entity = -1;  // characters since an '&' that may still start an entity
    QString out;
    qsizetype copied = 0; // html before this is in out
    for (qsizetype at = 0; at < html.size(); ++at) {
        const QChar c = html[at];
        switch (in) {
        case In::Text:
            if (c.isSpace()) {
                run = 0;
                entity = -1;
                continue;
            }
            if (c == u'<') {
                if (QStringView(html).sliced(at).startsWith(u"<!--")) {
                    in = In::Comment;
                } else {
                    in = In::Tag;
                    tagName = at + 1;
                }
                entity = -1;
                break;
            }
            // A break goes in only after maxRun characters, never inside what may still be an
            // entity unless a new '&' starts here, and never before a low surrogate or a mark, so
            // pairs and base-plus-mark stay together.
            if (run >= maxRun && (entity < 0 || c == u'&') && !c.isLowSurrogate() && !c.isMark()) {
                // At most one break per maxRun characters, so html.size() / maxRun + 1 extra
                // places suffice; after the first call the reserve changes nothing.
                out.reserve(html.size() + html.size() / maxRun + 1);
                out.append(QStringView(html).sliced(copied, at - copied)).append(QChar(0x200B));
                copied = at;
                // The increment below makes run 1, counting c. With maxRun 256 and 600 letters,
                // breaks go before indexes 256 and 512.
                run = 0;
            }
            // An entity ends at ';', at any character other than a letter, digit or '#', or after
            // kLongestEntity characters.
            if (c == u'&')
                entity = 0;
            else if (entity >= 0 && (c == u';' || !(c.isLetterOrNumber() || c == u'#') ||
                                     ++entity > kLongestEntity))
                entity = -1;
            break;
        case In::Tag:
            // A '>' inside a quoted value does not end the tag.
            if (c == u'"' || c == u'\'') {
                in = In::Quoted;
                quote = c;
            } else if (c == u'>') {
                // End tags start with '/', so their name is empty and never enters Raw.
                // raw.sliced(2) is "script" or "style".
                qsizetype nameEnd = tagName;
                while (nameEnd < at && html[nameEnd].isLetterOrNumber())
                    ++nameEnd;
                const QStringView name = QStringView(html).sliced(tagName, nameEnd - tagName);
                in = In::Text;
                for (const QStringView raw : {QStringView(u"</script"), QStringView(u"</style")})
                    if (name.compare(raw.sliced(2), Qt::CaseInsensitive) == 0) {
                        in = In::Raw;
                        rawEnd = raw;
                    }
            }
            break;
        case In::Quoted:
            if (c == quote)
                in = In::Tag;
            break;
        case In::Comment:
            // Looks back from each '>' for "-->", so a comment ends at the first "-->" that closes
            // with '>'.
            if (c == u'>' && QStringView(html).first(at + 1).endsWith(u"-->"))
                in = In::Text;
            break;
        case In::Raw:
            // Inside script or style only the matching end tag, in any case, leaves Raw.
            if (c == u'<' && QStringView(html).sliced(at).startsWith(rawEnd, Qt::CaseInsensitive)) {
                in = In::Tag;
                tagName = at + 1;
            }
            break;
        }
        ++run; // tags and the rest count too: they do not end a word
    }
    // No break was needed, so the input comes back without a copy.
    if (copied == 0)
        return html;
    return out.append(QStringView(html).sliced(copied));
}

QString decodePage(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    // A single invalid byte sends the whole page to Latin-1, which maps each byte to one character
    // and never fails.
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
        // Text between tags is dropped while inside script or style; an empty std::function
        // callback is skipped.
        if (textEnd > at && skipUntil.isEmpty() && onText)
            onText(decodeEntities(html.mid(at, textEnd - at)));
        if (open < 0)
            break;
        // A comment left open takes the rest of the page.
        if (html.mid(open, 4) == QLatin1String("<!--")) {
            const qsizetype close = html.indexOf(QLatin1String("-->"), open + 4);
            at = close < 0 ? html.size() : close + 3;
            continue;
        }
        qsizetype nameEnd = open + 1;
        while (nameEnd < html.size() && isNameChar(html[nameEnd]))
            ++nameEnd;
        // "a < b" gives the runs "a ", "<" and " b".
        if (nameEnd == open + 1) { // a lone '<' is text
            if (skipUntil.isEmpty() && onText)
                onText(QStringLiteral("<"));
            at = open + 1;
            continue;
        }
        // The tag ends at the first '>' after its name, even one inside a quoted value; a tag left
        // open runs to the end of the page.
        qsizetype close = html.indexOf(u'>', nameEnd);
        if (close < 0)
            close = html.size();
        HtmlTag tag;
        // "</UL>" becomes "/ul".
        tag.name = html.mid(open + 1, nameEnd - open - 1).toLower();
        if (tag.name.size() > 1 && tag.name.endsWith(u'/')) // "<br/>"
            tag.name.chop(1);
        at = close + 1;
        // Inside script or style every tag is swallowed until the name matches, e.g. "/script".
        if (!skipUntil.isEmpty()) {
            if (tag.name == skipUntil)
                skipUntil.clear();
            continue;
        }
        readAttributes(html, nameEnd, close, &tag);
        // The opening script or style tag is still reported; only what follows it is skipped.
        if (tag.name == u"script" || tag.name == u"style")
            skipUntil = u'/' + tag.name;
        if (onTag)
            onTag(tag);
    }
}

} // namespace nv::help
