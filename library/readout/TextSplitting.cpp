#include "readout/TextSplitting.h"

#include "readout/LargePages.h"

#include <cstdint>
#include <cstring>
#include <iterator>

namespace nv::readout {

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

// The four bracket removals and the tag-character removal, run as one pass. Each removal is
// a filter that needs no look-ahead: a character inside an open pair goes, whether or not
// the pair is closed later (an unclosed one takes the rest of the line). So each character
// goes through the filters in mode order, and only what every one of them lets through is
// written. One pass, and the result is written once, in order: the only fresh memory
// touched is that of the characters kept.
class LineFilter {
public:
    explicit LineFilter(const QString& bracketMode) {
        static const char16_t pairs[4][2] = {
            {u'(', u')'}, {u'[', u']'}, {u'{', u'}'}, {u'<', u'>'}};
        for (qsizetype k = 0; k < 4 && k < bracketMode.size(); ++k) {
            if (bracketMode[k] == u'0') {
                action_[pairs[k][0]] = Action(FirstOpening + 2 * k);
                action_[pairs[k][1]] = Action(FirstOpening + 2 * k + 1);
            }
        }
        action_[u'|'] = action_[u'\\'] = Tag;
    }

    // Writes what is kept of from[0, size) to `to` and gives how many characters that is;
    // `Keep` is told the place in from of each character written.
    template <typename Keep>
    qsizetype run(const char16_t* from, qsizetype size, char16_t* to, Keep keep) {
        qsizetype kept = 0;
        for (qsizetype read = 0; read < size; ++read) {
            const char16_t c = from[read];
            const Action action = c < std::size(action_) ? action_[c] : Plain;
            if (action == Plain || (action >= FirstOpening && !opens(action))) {
                to[kept] = c; // written always, counted when kept: no branch to mispredict
                keep(kept, read);
                kept += open_ == None;
            }
        }
        return kept;
    }

private:
    // Plain, a tag character, or the opening (even) or closing (odd) character of pair k at
    // FirstOpening + 2 k.
    enum Action : std::uint8_t { Plain, Tag, FirstOpening };
    static constexpr int None = 4;

    // Feeds a bracket to the filters; false for a closing one that is ordinary there (it
    // passes every filter that has no pair open).
    bool opens(Action action) {
        const int k = (action - FirstOpening) / 2;
        const bool opening = (action - FirstOpening) % 2 == 0;
        // Filters after the first open one never see it.
        if (k > open_)
            return true;
        if (opening) {
            ++depth_[k];
            open_ = k;
            return true;
        }
        if (k < open_)
            return false; // a closing character with nothing open is an ordinary one
        if (--depth_[k] == 0) {
            while (open_ < None && depth_[open_] == 0)
                ++open_;
        }
        return true;
    }

    Action action_[128] = {};
    qsizetype depth_[4] = {};
    int open_ = None; // the first filter with a pair open
};

} // namespace

QString SpokenLine(const QString& prefix, QStringView line, const QString& bracketMode) {
    // Sized for the whole line but written only as far as characters are kept.
    QString spoken;
    spoken.resize(prefix.size() + line.size());
    char16_t* out = reinterpret_cast<char16_t*>(spoken.data());
    preferLargePages(out, sizeof(char16_t) * spoken.size());
    std::memcpy(out, prefix.utf16(), sizeof(char16_t) * prefix.size());
    const qsizetype kept =
        LineFilter(bracketMode)
            .run(line.utf16(), line.size(), out + prefix.size(), [](qsizetype, qsizetype) {});
    spoken.truncate(prefix.size() + kept);
    return spoken;
}

std::vector<qsizetype> KeptPositions(QStringView line, const QString& bracketMode) {
    std::vector<qsizetype> positions(size_t(line.size()));
    std::vector<char16_t> scratch(size_t(line.size()));
    const qsizetype kept =
        LineFilter(bracketMode)
            .run(line.utf16(), line.size(), scratch.data(),
                 [&positions](qsizetype at, qsizetype read) { positions[size_t(at)] = read; });
    positions.resize(size_t(kept));
    return positions;
}

QString SpeechTagPrefix(std::int32_t speed, std::int32_t pitch, std::int32_t volume) {
    return QStringLiteral("\\spd=%1\\\\pit=%2\\\\vol=%3\\").arg(speed).arg(pitch).arg(volume);
}

} // namespace nv::readout
