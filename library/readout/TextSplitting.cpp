#include "readout/TextSplitting.h"

#include <cstring>

namespace nv::core {

QStringList SplitText(const QString& text, const QString& separator) {
    if (separator.isEmpty())
        return {text};
    return text.split(separator, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

TextLines::TextLines(QStringView text) : text_(text) {
    // One search for CR decides between CR LF and CR; only a text without CR is searched
    // for LF (Qt's single-character searches are vectorised).
    const qsizetype cr = text.indexOf(u'\r');
    if (cr >= 0)
        separator_ = text.indexOf(u"\r\n", cr) >= 0 ? QStringView(u"\r\n") : QStringView(u"\r");
    else if (text.contains(u'\n'))
        separator_ = u"\n";
}

bool TextLines::next(QStringView* line) {
    if (done_)
        return false;
    const qsizetype end = separator_.isEmpty() ? -1 : text_.indexOf(separator_, position_);
    if (end < 0) {
        *line = text_.sliced(position_);
        done_ = true;
        return true;
    }
    *line = text_.sliced(position_, end - position_);
    position_ = end + separator_.size();
    return true;
}

namespace {

// Copies the characters of from[0, size) that lie outside every pair to `to` (from itself or
// before it) and gives how many they are. Removing innermost pairs first leaves exactly
// these characters, so one pass suffices: runs outside are moved in blocks, runs inside
// skipped. A closing character with nothing open is an ordinary one.
qsizetype keepOutsidePairs(const char16_t* from, qsizetype size, char16_t* to, char16_t opening,
                           char16_t closing) {
    const auto nextOpening = [&](qsizetype position) {
        const qsizetype found = QStringView(from + position, size - position).indexOf(opening);
        return found < 0 ? size : position + found;
    };
    qsizetype read = 0, kept = 0;
    for (;;) {
        const qsizetype end = nextOpening(read);
        if (end > read && to + kept != from + read)
            std::memmove(to + kept, from + read, sizeof(char16_t) * (end - read));
        kept += end - read;
        if (end == size)
            return kept;
        qsizetype depth = 1;
        for (read = end + 1; read < size && depth > 0; ++read)
            depth += (from[read] == opening) - (from[read] == closing);
        if (depth > 0)
            return kept; // never closed: the rest goes
    }
}

// Copies from[0, size) to `to` without "|" and "\\" and gives how many characters are left.
qsizetype keepUntagged(const char16_t* from, qsizetype size, char16_t* to) {
    qsizetype kept = 0;
    for (qsizetype read = 0; read < size; ++read) {
        const char16_t c = from[read];
        to[kept] = c; // written always, counted when kept: no branch to mispredict
        kept += c != u'|' && c != u'\\';
    }
    return kept;
}

} // namespace

QString SpokenLine(const QString& prefix, QStringView line, const QString& bracketMode) {
    static const char16_t pairs[4][2] = {{u'(', u')'}, {u'[', u']'}, {u'{', u'}'}, {u'<', u'>'}};
    // Sized for the whole line but written only as far as characters are kept: the first
    // step copies out of the line, the later ones work in place.
    QString spoken;
    spoken.resize(prefix.size() + line.size());
    char16_t* out = reinterpret_cast<char16_t*>(spoken.data());
    std::memcpy(out, prefix.utf16(), sizeof(char16_t) * prefix.size());
    char16_t* to = out + prefix.size();
    const char16_t* from = line.utf16();
    qsizetype size = line.size();
    for (qsizetype k = 0; k < 4 && k < bracketMode.size(); ++k) {
        if (bracketMode[k] == u'0') {
            size = keepOutsidePairs(from, size, to, pairs[k][0], pairs[k][1]);
            from = to;
        }
    }
    size = keepUntagged(from, size, to);
    spoken.truncate(prefix.size() + size);
    return spoken;
}

QString SpeechTagPrefix(std::int32_t speed, std::int32_t pitch, std::int32_t volume) {
    return QStringLiteral("\\spd=%1\\\\pit=%2\\\\vol=%3\\").arg(speed).arg(pitch).arg(volume);
}

} // namespace nv::core
