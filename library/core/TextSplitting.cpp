#include "core/TextSplitting.h"

namespace nv::core {

QStringList SplitText(const QString& text, const QString& separator) {
    if (separator.isEmpty())
        return {text};
    return text.split(separator, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

QStringList SplitLines(const QString& text) {
    for (const QString& lineEnd :
         {QStringLiteral("\r\n"), QStringLiteral("\r"), QStringLiteral("\n")}) {
        if (text.contains(lineEnd))
            return SplitText(text, lineEnd);
    }
    return {text};
}

void RemoveBracketed(QChar opening, QChar closing, QString& line) {
    // One pass, writing the kept characters over the line itself. A closing character
    // removes back to the innermost open one, which is the last opening character written
    // (everything after it is removed with it, so the backward search costs no more than the
    // characters it removes); an opening character left open at the end cuts the line at
    // the first one left open.
    if (!line.contains(opening))
        return;
    char16_t* text = reinterpret_cast<char16_t*>(line.data());
    const qsizetype size = line.size();
    qsizetype kept = 0, depth = 0, firstOpen = -1;
    for (qsizetype read = 0; read < size; ++read) {
        const char16_t c = text[read];
        if (c == opening) {
            if (depth++ == 0)
                firstOpen = kept;
        } else if (c == closing && depth > 0) {
            while (text[--kept] != opening) {
            }
            --depth;
            continue;
        }
        text[kept++] = c;
    }
    line.truncate(depth > 0 ? firstOpen : kept);
}

void RemoveChar(QString& line, QChar character) {
    line.remove(character);
}

void CleanLine(QString& line, const QString& bracketMode) {
    static const QChar pairs[4][2] = {{u'(', u')'}, {u'[', u']'}, {u'{', u'}'}, {u'<', u'>'}};
    if (bracketMode != QLatin1String("1111")) {
        for (qsizetype k = 0; k < 4 && k < bracketMode.size(); ++k) {
            if (bracketMode[k] == u'0')
                RemoveBracketed(pairs[k][0], pairs[k][1], line);
        }
    }
    // Both characters in one pass.
    line.removeIf([](QChar c) { return c == u'|' || c == u'\\'; });
}

QString SpeechTagPrefix(std::int32_t speed, std::int32_t pitch, std::int32_t volume) {
    return QStringLiteral("\\spd=%1\\\\pit=%2\\\\vol=%3\\").arg(speed).arg(pitch).arg(volume);
}

} // namespace nv::core
