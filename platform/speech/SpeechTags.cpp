/*
 * Scans the text once, character by character. A backslash opens a tag only when another backslash
 * follows and parseTag recognises the body between them; otherwise the backslash is text.
 * Recognised tags change the running prosody or add to the current piece's pause, and text after a
 * tag starts a new piece at the tag's end. ShownText then joins the pieces' texts and keeps each
 * piece's start in both texts, so fromTagged can map engine word positions back.
 */
#include "speech/SpeechTags.h"

#include <QStringView>

#include <algorithm>
#include <array>
#include <optional>

namespace nv::speech {

namespace {

// Ignored tags are recognised only so that they are removed from the text.
enum class Tag { Spd, Pit, Vol, Pau, Rst, Ignored };

struct Known {
    const char* name;
    Tag tag;
    bool numeric; // needs "=<decimal>"
};

constexpr std::array knownTags{
    Known{"Spd", Tag::Spd, true},      Known{"Pit", Tag::Pit, true},
    Known{"Vol", Tag::Vol, true},      Known{"Pau", Tag::Pau, true},
    Known{"Rst", Tag::Rst, false},     Known{"Emp", Tag::Ignored, false},
    Known{"Chr", Tag::Ignored, false}, Known{"Ctx", Tag::Ignored, false},
    Known{"Mrk", Tag::Ignored, false}, Known{"Map", Tag::Ignored, false},
    Known{"Lst", Tag::Ignored, false}, Known{"Vce", Tag::Ignored, false},
};

struct ParsedTag {
    Tag tag;
    std::int64_t value = 0;
};

// "-12", "150": a sign and up to nine digits keep the value well inside 64 bits; more
// digits saturate, which the clamp to the mode's range then handles.
std::optional<std::int64_t> parseNumber(QStringView s) {
    bool negative = false;
    if (!s.isEmpty() && (s.front() == u'-' || s.front() == u'+')) {
        negative = s.front() == u'-';
        s = s.mid(1);
    }
    if (s.isEmpty())
        return std::nullopt;
    std::int64_t v = 0;
    for (QChar c : s) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        // Saturates at 1e9, so "99999999999" gives 1000000000 and v * 10 never overflows.
        v = std::min<std::int64_t>(v * 10 + (c.unicode() - u'0'), 1'000'000'000);
    }
    return negative ? -v : v;
}

// The body between the two backslashes, e.g. "Spd=150".
std::optional<ParsedTag> parseTag(QStringView body) {
    const qsizetype eq = body.indexOf(u'=');
    // Without '=', the whole body is the name; a bare "Spd" then fails below because Spd needs a
    // value.
    const QStringView name = eq < 0 ? body : body.left(eq);
    for (const Known& k : knownTags) {
        if (name.compare(QLatin1StringView(k.name), Qt::CaseInsensitive) != 0)
            continue;
        // A value after a tag that takes none is not checked: "Rst=5" still resets.
        if (!k.numeric)
            return ParsedTag{k.tag};
        if (eq < 0)
            return std::nullopt;
        if (auto v = parseNumber(body.mid(eq + 1)))
            return ParsedTag{k.tag, *v};
        return std::nullopt;
    }
    return std::nullopt;
}

std::int32_t clampTo(std::int64_t v, std::int32_t lo, std::int32_t hi) {
    // max(lo, hi) keeps std::clamp's precondition when a mode has hi below lo; every value then
    // becomes lo.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, lo, std::max(lo, hi)));
}

// Engines read some control characters as their own commands; users' text is data.
bool isControl(QChar c) {
    const char16_t u = c.unicode();
    // C0 controls other than tab, newline and return, plus DEL and the C1 range, become blanks.
    return (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || (u >= 0x7f && u < 0xa0);
}

} // namespace

Prosody Prosody::defaultsOf(const SpeechMode& mode) {
    return Prosody{mode.defaultSpeed, mode.defaultPitch, mode.defaultVolume};
}

QList<TextPiece> parseSpeechTags(const QString& text, const SpeechMode& mode) {
    QList<TextPiece> pieces;
    TextPiece current{0, {}, Prosody::defaultsOf(mode), 0};

    // A piece holding only a pause is kept too, so a trailing "\Pau=300\" still yields a piece.
    auto flush = [&](qsizetype nextPosition) {
        if (!current.text.isEmpty() || current.pauseMs > 0)
            pieces.append(current);
        current.text.clear();
        current.pauseMs = 0;
        current.position = nextPosition;
    };

    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const QChar c = text.at(i);
        if (c == u'\\') {
            const qsizetype close = text.indexOf(u'\\', i + 1);
            // close > i fails only when indexOf found no second backslash; the backslash is then
            // ordinary text.
            if (close > i) {
                if (auto tag = parseTag(QStringView(text).mid(i + 1, close - i - 1))) {
                    const qsizetype next = close + 1;
                    // Text after a tag starts a new piece (its own offset, maybe its own
                    // prosody); a pause waits for the text that follows it.
                    if (!current.text.isEmpty())
                        flush(next);
                    // Matters for a piece that ends up holding only a pause; text appended later
                    // resets the position anyway.
                    current.position = next;
                    Prosody& p = current.prosody;
                    switch (tag->tag) {
                    case Tag::Spd:
                        p.speed = clampTo(tag->value, mode.minSpeed, mode.maxSpeed);
                        break;
                    case Tag::Pit:
                        p.pitch = clampTo(tag->value, mode.minPitch, mode.maxPitch);
                        break;
                    case Tag::Vol:
                        p.volume = clampTo(tag->value, mode.minVolume, mode.maxVolume);
                        break;
                    case Tag::Pau:
                        // Pauses add up: "\Pau=500\\Pau=700\" gives 1200 ms; the total is kept
                        // within 0..60000.
                        current.pauseMs = clampTo(current.pauseMs + tag->value, 0, 60'000);
                        break;
                    case Tag::Rst:
                        p = Prosody::defaultsOf(mode);
                        break;
                    case Tag::Ignored:
                        break;
                    }
                    i = next;
                    continue;
                }
            }
        }
        if (current.text.isEmpty())
            current.position = i;
        // Replaced one for one, so offsets inside a piece still match the tagged text.
        current.text.append(isControl(c) ? QChar(u' ') : c);
        ++i;
    }
    flush(n);
    return pieces;
}

ShownText::ShownText(const QList<TextPiece>& pieces) {
    for (const TextPiece& piece : pieces) {
        taggedStarts_ << piece.position;
        shownStarts_ << text_.size();
        text_ += piece.text;
    }
}

ShownText::ShownText(const QString& tagged) : ShownText(parseSpeechTags(tagged, SpeechMode{})) {}

qsizetype ShownText::fromTagged(qsizetype taggedPosition) const {
    // Pieces lie in text order: the last one starting at or before the place holds it.
    const auto after =
        std::upper_bound(taggedStarts_.cbegin(), taggedStarts_.cend(), taggedPosition);
    if (after == taggedStarts_.cbegin())
        return -1;
    const qsizetype piece = after - taggedStarts_.cbegin() - 1;
    // A piece ends in text() where the next piece starts, or at the end of the whole text.
    const qsizetype pieceEnd =
        piece + 1 < shownStarts_.size() ? shownStarts_[piece + 1] : text_.size();
    // E.g. pieces at tagged 0 and 10, shown 0 and 4: tagged 12 gives 4 + 2 = 6, and tagged 6,
    // inside a tag, gives min(0 + 6, 4) = 4.
    return std::min(shownStarts_[piece] + (taggedPosition - taggedStarts_[piece]), pieceEnd);
}

} // namespace nv::speech
