/*
 * Turns a piece of text into SSML with a numbered mark before each word, and reads those marks
 * back. speechdMarkup walks the text alternately over blanks and non-blanks, escaping both. Each
 * non-blank run gets a mark "w<n>", where n is its index in words. speechdMarkWord accepts only
 * names of exactly that form below the word count.
 */
#include "speech/SpeechdMarkup.h"

namespace nv::speech {

namespace {

// XML 1.0 has no place for most control characters, lone surrogates or U+FFFE/U+FFFF.
bool xmlChar(QChar c, QChar next, QChar previous) {
    const char16_t u = c.unicode();
    // Below 0x20 only tab, newline and carriage return survive.
    if (u < 0x20)
        return u == u'\t' || u == u'\n' || u == u'\r';
    // A surrogate passes only as half of a pair, judged by its neighbours within the same view.
    if (c.isHighSurrogate())
        return next.isLowSurrogate();
    if (c.isLowSurrogate())
        return previous.isHighSurrogate();
    return u != 0xfffe && u != 0xffff;
}

void appendEscaped(QString& out, QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
        const QChar previous = i > 0 ? text[i - 1] : QChar();
        // Replaced by a space rather than dropped.
        if (!xmlChar(c, next, previous))
            out += u' ';
        else if (c == u'&')
            out += u"&amp;";
        else if (c == u'<')
            out += u"&lt;";
        else if (c == u'>')
            out += u"&gt;";
        else if (c == u'"')
            out += u"&quot;";
        else if (c == u'\'')
            out += u"&apos;";
        else
            out += c;
    }
}

} // namespace

SpeechdMarkup speechdMarkup(const QString& text) {
    SpeechdMarkup markup;
    QString ssml = QStringLiteral("<speak>");
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype blanks = i;
        while (i < text.size() && text.at(i).isSpace())
            ++i;
        appendEscaped(ssml, QStringView(text).mid(blanks, i - blanks));
        const qsizetype begin = i;
        while (i < text.size() && !text.at(i).isSpace())
            ++i;
        if (i > begin) {
            // "Hi  you" gives <speak><mark name="w0"/>Hi  <mark name="w1"/>you</speak>, with words
            // {0,2} and {4,3}.
            ssml += QStringLiteral("<mark name=\"w%1\"/>").arg(markup.words.size());
            appendEscaped(ssml, QStringView(text).mid(begin, i - begin));
            markup.words.append({begin, i - begin});
        }
    }
    ssml += QStringLiteral("</speak>");
    markup.ssml = ssml.toUtf8();
    return markup;
}

qsizetype speechdMarkWord(const QByteArray& name, qsizetype wordCount) {
    // At most eleven digits, so the index cannot overflow qsizetype.
    if (name.size() < 2 || name.size() > 12 || name.at(0) != 'w')
        return -1;
    qsizetype index = 0;
    for (qsizetype i = 1; i < name.size(); ++i) {
        const char c = name.at(i);
        // A leading zero is refused unless it is the only digit: "w0" passes, "w01" does not, so
        // each index has one name.
        if (c < '0' || c > '9' || (i == 1 && c == '0' && name.size() > 2))
            return -1;
        index = index * 10 + (c - '0');
    }
    // "w12" with wordCount 12 gives -1.
    return index < wordCount ? index : -1;
}

} // namespace nv::speech
