/*
 * Chooses a mouth shape for one phoneme name. An empty name gives Closed, and a whole ARPAbet name
 * from the table gives its entry's shape. Anything else is judged by its first character under
 * espeak's mnemonics, giving Medium when that character is not listed.
 */
#include "speech/MouthShape.h"

#include <QString>

#include <array>

namespace nv::speech {

namespace {

struct Entry {
    const char* name;
    MouthShape shape;
};

// ARPAbet names (flite) are matched whole; they are checked first because some of them
// ("ao", "ow") would otherwise fall to the espeak first-letter rule.
constexpr std::array arpabet{
    Entry{"pau", MouthShape::Closed}, Entry{"h#", MouthShape::Closed},
    Entry{"aa", MouthShape::Wide4},   Entry{"ae", MouthShape::Wide4},
    Entry{"ay", MouthShape::Wide4},   Entry{"aw", MouthShape::Wide4},
    Entry{"ah", MouthShape::Wide3},   Entry{"eh", MouthShape::Wide3},
    Entry{"ey", MouthShape::Wide3},   Entry{"ih", MouthShape::Wide1},
    Entry{"iy", MouthShape::Wide1},   Entry{"ao", MouthShape::Narrow},
    Entry{"ow", MouthShape::Narrow},  Entry{"oy", MouthShape::Narrow},
    Entry{"uh", MouthShape::Narrow},  Entry{"uw", MouthShape::Narrow},
    Entry{"er", MouthShape::Medium},  Entry{"hh", MouthShape::Wide2},
};

MouthShape byFirstLetter(QChar c) {
    // Case matters: 'a' and 'A' both give Wide4, but 'e' gives Wide2 and 'E' gives Wide3; "aI"
    // gives Wide4 and "_:" gives Closed.
    switch (c.unicode()) {
    case '_': // pause
    case 'p':
    case 'b':
    case 'm':
        return MouthShape::Closed;
    case 'a':
    case 'A':
    case 'V':
        return MouthShape::Wide4;
    case 'E':
    case '@':
    case '3':
        return MouthShape::Wide3;
    case 'e':
        return MouthShape::Wide2;
    case 'i':
    case 'I':
    case 'j':
    case 'y':
    case 'f':
    case 'v':
        return MouthShape::Wide1;
    case 'o':
    case 'O':
    case 'u':
    case 'U':
    case 'w':
        return MouthShape::Narrow;
    default:
        return MouthShape::Medium;
    }
}

} // namespace

MouthShape mouthForPhoneme(QStringView phoneme) {
    if (phoneme.isEmpty())
        return MouthShape::Closed;
    for (const Entry& e : arpabet) {
        // The match is exact and case-sensitive: "hh" gives Wide2 here, where its first letter
        // alone would give Medium, and "AA" misses and is judged by 'A'.
        if (phoneme == QLatin1StringView(e.name))
            return e.shape;
    }
    return byFirstLetter(phoneme.front());
}

} // namespace nv::speech
