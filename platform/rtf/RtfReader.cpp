/*
 * Turns RTF bytes into plain text in one forward pass of a byte pointer, keeping a stack of group
 * states, each copied from its parent at '{'. Text runs and escapes either go straight to the
 * output or wait in a pending byte buffer. That buffer is decoded in the current code page when a
 * character of another kind arrives, at a group boundary, or when the code page changes. The font
 * table and the skipped destinations set a group's skip flag, which nested groups inherit. The
 * font table is still scanned, so that later \f words can apply each font's code page. Any error
 * ends the pass, and the result then carries no text.
 */
#include "rtf/RtfReader.h"

#include "rtf/CodePage.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace nv::rtf {
namespace {

using namespace std::string_view_literals;

// Destinations whose content is not part of the document's running text.
constexpr std::array kSkippedDestinations = {
    "aftncn"sv,     "aftnsep"sv,    "aftnsepc"sv,
    "annotation"sv, "atnauthor"sv,  "atnid"sv,
    "bkmkend"sv,    "bkmkstart"sv,  "colortbl"sv,
    "datafield"sv,  "docvar"sv,     "fldinst"sv,
    "fonttbl"sv,    "footer"sv,     "footerf"sv,
    "footerl"sv,    "footerr"sv,    "footnote"sv,
    "ftncn"sv,      "ftnsep"sv,     "ftnsepc"sv,
    "header"sv,     "headerf"sv,    "headerl"sv,
    "headerr"sv,    "info"sv,       "listoverridetable"sv,
    "listtable"sv,  "nonshppict"sv, "objdata"sv,
    "pict"sv,       "pntxta"sv,     "pntxtb"sv,
    "revtbl"sv,     "rsidtbl"sv,    "shpinst"sv,
    "stylesheet"sv, "template"sv,   "themedata"sv,
    "userprops"sv,  "xe"sv,
};

// Checks at compile time that each neighbouring pair is strictly increasing, so a duplicate or
// misplaced name fails the build.
constexpr bool sortedDestinations() {
    for (size_t i = 1; i < kSkippedDestinations.size(); ++i)
        if (!(kSkippedDestinations[i - 1] < kSkippedDestinations[i]))
            return false;
    return true;
}
static_assert(sortedDestinations(), "binary search needs the list in order");

bool isSkippedDestination(std::string_view word) {
    return std::binary_search(kSkippedDestinations.begin(), kSkippedDestinations.end(), word);
}

// The state one group hands to its nested groups by copy; popping a group restores the parent's
// state by discarding the copy.
struct Group {
    // Content of this group and of every nested group is dropped.
    bool skip = false;
    // Control words here are read only for font numbers and their code pages.
    bool fontTable = false;
    int uc = 1;       // fallback characters after \uN
    int codePage = 0; // 0: the document's
};

// Only ASCII letters begin a control word; any other byte after a backslash is a control symbol.
bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

class Reader {
public:
    explicit Reader(QByteArrayView bytes) : p_(bytes.data()), end_(bytes.data() + bytes.size()) {
        // Capped at 64 Mi characters, so that a large input does not reserve its whole size up
        // front.
        out_.reserve(std::min<qsizetype>(bytes.size(), 64 * 1024 * 1024));
    }

    RtfText read() {
        while (p_ < end_ && error_.isEmpty()) {
            const char c = *p_;
            if (c == '{') {
                ++p_;
                if (!push())
                    break;
            } else if (c == '}') {
                ++p_;
                pop();
                // Popping the root group ends the read, so "{\rtf1 a}b" gives "a" and leaves "b"
                // unread.
                if (groups_.empty())
                    return finish(); // what follows the document's last brace is not read
            } else if (c == '\\') {
                ++p_;
                controlSequence();
            } else {
                textRun();
            }
        }
        if (error_.isEmpty() && !groups_.empty())
            error_ = QStringLiteral("The file ends before its last group is closed (it is "
                                    "incomplete).");
        return finish();
    }

private:
    Group& group() { return groups_.back(); }

    // The first brace opens the root group with default state. Every later brace checks the depth
    // and flushes the parent's pending bytes in the parent's code page, because the child may
    // change it.
    bool push() {
        if (groups_.empty() && out_.isEmpty() && pending_.isEmpty()) {
            groups_.push_back(Group{});
            return true;
        }
        // At most kMaxGroupDepth groups are on the stack, the root included, so opening level 4097
        // fails.
        if (groups_.size() >= size_t(kMaxGroupDepth)) {
            error_ = QStringLiteral("The file nests its groups too deeply.");
            return false;
        }
        flush();
        ucSkip_ = 0;
        groups_.push_back(groups_.empty() ? Group{} : group());
        return true;
    }

    // Flushing before the pop decodes pending bytes in the code page of the group they appeared
    // in.
    void pop() {
        flush();
        ucSkip_ = 0;
        if (!groups_.empty())
            groups_.pop_back();
    }

    RtfText finish() {
        flush();
        RtfText result;
        if (error_.isEmpty())
            result.text = std::move(out_);
        result.error = error_;
        return result;
    }

    // The group's font code page when it has one, else the document's (1252 until \ansicpg, \mac,
    // \pc or \pca).
    int codePage() const {
        const int cp = groups_.empty() ? 0 : groups_.back().codePage;
        return cp ? cp : documentCodePage_;
    }

    // Bytes of the current code page wait here until a character of another kind comes.
    void flush() {
        if (pending_.isEmpty())
            return;
        appendDecoded(pending_, codePage(), &out_);
        pending_.clear();
    }

    void put(char16_t ch) {
        flush();
        out_.append(QChar(ch));
    }

    void textRun() {
        const char* start = p_;
        while (p_ < end_ && *p_ != '\\' && *p_ != '{' && *p_ != '}')
            ++p_;
        if (groups_.empty() || group().skip)
            return;
        for (const char* q = start; q < p_; ++q) {
            const char c = *q;
            if (c == '\r' || c == '\n' || c == '\0')
                continue;
            if (ucSkip_ > 0) {
                --ucSkip_;
                continue;
            }
            // Plain ASCII is the same in every code page that matters here.
            if (pending_.isEmpty() && static_cast<unsigned char>(c) < 0x80)
                out_.append(QLatin1Char(c));
            else
                pending_.append(c);
        }
    }

    // Called just after a backslash. The word's optional '-' and digits are read into a number
    // capped below 10^13: once it reaches 10^12, further digits are consumed but ignored, so it
    // cannot overflow.
    void controlSequence() {
        if (p_ >= end_) {
            error_ = QStringLiteral("The file ends inside a control word (it is incomplete).");
            return;
        }
        if (!isLetter(*p_)) {
            controlSymbol(*p_++);
            return;
        }
        const char* wordStart = p_;
        while (p_ < end_ && isLetter(*p_))
            ++p_;
        const std::string_view word(wordStart, size_t(p_ - wordStart));
        bool negative = false;
        bool hasNumber = false;
        long long number = 0;
        if (p_ < end_ && *p_ == '-') {
            negative = true;
            ++p_;
        }
        while (p_ < end_ && *p_ >= '0' && *p_ <= '9') {
            if (number < 1'000'000'000'000LL) // more digits keep the value in range
                number = number * 10 + (*p_ - '0');
            hasNumber = true;
            ++p_;
        }
        if (negative)
            number = -number;
        if (p_ < end_ && *p_ == ' ')
            ++p_;
        controlWord(word, hasNumber, number);
    }

    // With fewer than two bytes left this is an error. With non-hex digits only the backslash and
    // quote are dropped, and the following bytes are read again as text.
    void controlSymbol(char symbol) {
        if (symbol == '\'') {
            if (end_ - p_ < 2 || hexValue(p_[0]) < 0 || hexValue(p_[1]) < 0) {
                if (end_ - p_ < 2)
                    error_ = QStringLiteral("The file ends inside an escaped byte (it is "
                                            "incomplete).");
                return; // a broken escape is passed over, as other readers do
            }
            const char byte = char(hexValue(p_[0]) * 16 + hexValue(p_[1]));
            p_ += 2;
            if (groups_.empty() || group().skip)
                return;
            if (ucSkip_ > 0) {
                --ucSkip_;
                return;
            }
            pending_.append(byte);
            return;
        }
        if (groups_.empty())
            return;
        // Marks the rest of the group as skipped, so unknown \* destinations drop their content.
        if (symbol == '*') {
            group().skip = true;
            return;
        }
        if (group().skip)
            return;
        ucSkip_ = 0;
        switch (symbol) {
        case '\\':
        case '{':
        case '}':
            flush();
            out_.append(QLatin1Char(symbol));
            break;
        case '~':
            put(0x00A0);
            break;
        case '_':
            put(0x2011);
            break;
        case '\r':
        case '\n':
            put(u'\n');
            break; // an escaped line end is a paragraph mark
        default:
            break; // \- (optional hyphen), \|, \: and unknown symbols
        }
    }

    // \bin is handled before the group checks, so its bytes are passed over even in skipped groups
    // or outside any group. A missing or negative count skips nothing.
    void controlWord(std::string_view word, bool hasNumber, long long number) {
        if (word == "bin") {
            // Raw bytes follow: skipped whatever group they are in, braces and all.
            const long long length = hasNumber && number > 0 ? number : 0;
            if (length > end_ - p_) {
                error_ = QStringLiteral("The file ends inside binary data (it is incomplete).");
                return;
            }
            p_ += length;
            return;
        }
        if (groups_.empty())
            return;
        Group& g = group();
        // \f selects the table entry, and \fcharset or \cpg then maps it, so {\f1\fcharset204 ...}
        // gives font 1 code page 1251; a later \cpg overrides \fcharset.
        if (g.fontTable) {
            if (word == "f" && hasNumber)
                currentFont_ = number;
            else if (word == "fcharset" && hasNumber)
                rememberFontCodePage(codePageOfCharset(int(std::clamp(number, 0LL, 255LL))));
            else if (word == "cpg" && hasNumber)
                rememberFontCodePage(int(std::clamp(number, 0LL, 65535LL)));
            return;
        }
        // This check comes before \fonttbl, so a font table inside a skipped group is not read.
        if (g.skip)
            return;
        if (word == "fonttbl") {
            g.skip = true;
            g.fontTable = true;
            return;
        }
        if (isSkippedDestination(word)) {
            g.skip = true;
            return;
        }
        if (word == "u" && hasNumber) {
            const long long unit = number < 0 ? number + 65536 : number;
            put(unit >= 0 && unit <= 0xFFFF ? char16_t(unit) : char16_t(0xFFFD));
            ucSkip_ = g.uc;
            return;
        }
        ucSkip_ = 0;
        if (word == "par" || word == "line" || word == "sect" || word == "row")
            put(u'\n');
        else if (word == "tab" || word == "cell")
            put(u'\t');
        else if (word == "uc")
            g.uc = int(std::clamp(hasNumber ? number : 1, 0LL, 16LL));
        else if (word == "ansicpg" && hasNumber)
            setDocumentCodePage(int(std::clamp(number, 0LL, 65535LL)));
        else if (word == "mac")
            setDocumentCodePage(10000);
        else if (word == "pc")
            setDocumentCodePage(437);
        else if (word == "pca")
            setDocumentCodePage(850);
        else if (word == "f" && hasNumber) {
            // Flushing first decodes the bytes so far in the previous font's code page.
            flush();
            const auto font = fontCodePages_.find(number);
            // An unknown font, or one without a code page of its own, takes the document's.
            g.codePage = font == fontCodePages_.end() ? 0 : font->second;
        } else if (word == "plain") {
            // \plain resets character formatting, not the font's code page
        } else if (const char16_t ch = specialCharacter(word))
            put(ch);
    }

    // Returns 0 for an unknown word; controlWord treats 0 as no character, so unknown words are
    // ignored.
    static char16_t specialCharacter(std::string_view word) {
        static const std::unordered_map<std::string_view, char16_t> characters = {
            {"emdash", 0x2014},  {"endash", 0x2013},    {"bullet", 0x2022},    {"lquote", 0x2018},
            {"rquote", 0x2019},  {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"emspace", 0x2003},
            {"enspace", 0x2002}, {"qmspace", 0x2005},   {"zwj", 0x200D},       {"zwnj", 0x200C},
            {"ltrmark", 0x200E}, {"rtlmark", 0x200F},
        };
        const auto found = characters.find(word);
        return found == characters.end() ? 0 : found->second;
    }

    // Pending bytes are decoded in the old code page before it changes.
    void setDocumentCodePage(int cp) {
        flush();
        documentCodePage_ = cp;
    }

    void rememberFontCodePage(int cp) {
        // Bounded by the input: every entry needs its own control word.
        if (cp != 0)
            fontCodePages_[currentFont_] = cp;
        else
            fontCodePages_.erase(currentFont_);
    }

    // Read position; it only moves forward and never passes end_.
    const char* p_;
    const char* end_;
    // Empty before the first brace and after the root group closes.
    std::vector<Group> groups_;
    QString out_;
    // Bytes not yet decoded, all in the code page that codePage() gives now.
    QByteArray pending_;
    QString error_;
    int ucSkip_ = 0;
    int documentCodePage_ = 1252;
    // The font number most recently named inside a font table; fontCodePages_ maps such numbers to
    // code pages.
    long long currentFont_ = 0;
    std::unordered_map<long long, int> fontCodePages_;
};

} // namespace

// A prefix check only, so any version number after "{\rtf", or none, is accepted.
bool isRtf(QByteArrayView bytes) {
    return bytes.startsWith("{\\rtf");
}

RtfText rtfToPlainText(QByteArrayView bytes) {
    // Bytes without the prefix get an error and no text, without being read.
    if (!isRtf(bytes))
        return RtfText{{}, QStringLiteral("This is not a Rich Text Format file.")};
    return Reader(bytes).read();
}

} // namespace nv::rtf
