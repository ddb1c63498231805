#include "speech/SynthesisCuts.h"

namespace nv::speech {

std::vector<std::pair<qsizetype, qsizetype>> synthesisCuts(const QString& t) {
    std::vector<std::pair<qsizetype, qsizetype>> out;
    qsizetype begin = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        const qsizetype length = i + 1 - begin;
        // The time flite takes grows faster than the length of a word; half a surrogate
        // pair is no character, so the cut goes after the pair.
        const bool forced = length >= kLongestCut && !c.isHighSurrogate();
        const bool end = c == u'\n' || forced || (length > kCutAtBlankAfter && c.isSpace()) ||
                         ((c == u'.' || c == u'!' || c == u'?' || c == u';') &&
                          (i + 1 == t.size() || t.at(i + 1).isSpace()));
        if (end) {
            out.emplace_back(begin, length);
            begin = i + 1;
        }
    }
    if (begin < t.size())
        out.emplace_back(begin, t.size() - begin);
    return out;
}

} // namespace nv::speech
