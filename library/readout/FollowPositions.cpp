/*
 * Translates word ranges reported against the cleaned line into ranges of the caller's text,
 * through the kept-character places worked out once for the line.
 */
#include "readout/FollowPositions.h"

#include "readout/TextSplitting.h"

#include <algorithm>

namespace nv::readout {

FollowPositions::FollowPositions(QStringView text, QStringView line, const QString& bracketMode)
    : text_(text), lineStart_(line.data() - text.data()), lineLength_(line.size()),
      kept_(KeptPositions(line, bracketMode)) {}

std::optional<TextSpan> FollowPositions::word(qsizetype start, qsizetype length) const {
    const auto size = qsizetype(kept_.size());
    if (start < 0 || length <= 0 || start >= size)
        return std::nullopt;
    // A range running past the cleaned line is clipped: with 5 kept characters, start 3 and length
    // 10 end at index 4.
    const qsizetype last = std::min(size, start + length) - 1;
    qsizetype begin = lineStart_ + kept_[size_t(start)];
    qsizetype end = lineStart_ + kept_[size_t(last)] + 1;
    const auto wordy = [this](qsizetype at) { return text_[at].isLetterOrNumber(); };
    // Blanks and punctuation at both ends are trimmed, so only the word itself is reported.
    while (begin < end && !wordy(begin))
        ++begin;
    while (end > begin && !wordy(end - 1))
        --end;
    if (begin == end)
        return std::nullopt;
    return TextSpan{begin, end - begin};
}

} // namespace nv::readout
