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
    for (;;) {
        qsizetype open = line.indexOf(opening);
        if (open < 0)
            return;
        const qsizetype close = line.indexOf(closing, open + 1);
        if (close < 0) {
            line.truncate(open);
            continue;
        }
        // The innermost opening before this closing character.
        open = line.lastIndexOf(opening, close - 1);
        line.remove(open, close - open + 1);
    }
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
    RemoveChar(line, u'|');
    RemoveChar(line, u'\\');
}

QString SpeechTagPrefix(std::int32_t speed, std::int32_t pitch, std::int32_t volume) {
    return QStringLiteral("\\spd=%1\\\\pit=%2\\\\vol=%3\\").arg(speed).arg(pitch).arg(volume);
}

} // namespace nv::core
