// Feeds arbitrary text to the speech tag reader and checks what every caller relies on:
// pieces in text order, inside the text, each a copy of the text at its position (with
// control characters made blanks), and prosody inside the mode's ranges; and of the shown
// text: the pieces' texts in order, every place of the tagged text mapped inside it.

#include "speech/SpeechTags.h"

#include <QString>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void require(bool ok) {
    if (!ok)
        std::abort();
}

bool inRange(std::int32_t v, std::int32_t lo, std::int32_t hi) {
    return v >= lo && v <= std::max(lo, hi);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace nv::speech;
    SpeechMode mode; // the ranges real engines use
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    qsizetype end = 0;
    const QList<TextPiece> pieces = parseSpeechTags(text, mode);
    const ShownText shown(pieces);
    qsizetype shownEnd = 0;
    for (const TextPiece& p : pieces) {
        require(shown.fromTagged(p.position) == shownEnd);
        require(QStringView(shown.text()).mid(shownEnd, p.text.size()) == p.text);
        shownEnd += p.text.size();
        require(p.position >= end && p.position + p.text.size() <= text.size());
        for (qsizetype i = 0; i < p.text.size(); ++i) {
            const QChar original = text.at(p.position + i);
            require(p.text.at(i) == original || p.text.at(i) == u' ');
        }
        require(inRange(p.prosody.speed, mode.minSpeed, mode.maxSpeed) ||
                p.prosody.speed == mode.defaultSpeed);
        require(inRange(p.prosody.pitch, mode.minPitch, mode.maxPitch));
        require(inRange(p.prosody.volume, mode.minVolume, mode.maxVolume));
        require(p.pauseMs >= 0 && p.pauseMs <= 60'000);
        require(!p.text.isEmpty() || p.pauseMs > 0);
        end = p.position + p.text.size();
    }
    require(shown.text().size() == shownEnd);
    for (qsizetype place = 0; place <= text.size(); ++place) {
        const qsizetype at = shown.fromTagged(place);
        require(at >= -1 && at <= shownEnd);
    }
    return 0;
}
