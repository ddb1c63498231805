#pragma once
// Where an engine that synthesises a whole text at a time cuts it: after sentence ends,
// at a blank once a sentence runs long, and anywhere once a run of letters without any
// blank does, so no call takes long (a stop is noticed between calls).

#include <QString>

#include <utility>
#include <vector>

namespace nv::speech {

inline constexpr qsizetype kCutAtBlankAfter = 160;
inline constexpr qsizetype kLongestCut = 200;

// (begin, length) of each part, in order, together the whole text.
std::vector<std::pair<qsizetype, qsizetype>> synthesisCuts(const QString& text);

} // namespace nv::speech
