#pragma once
// Maps the words a voice reports in a spoken line back to the caller's text. The voice sees
// the line without the brackets that are not read and without "|" and "\"; a word is
// reported by its range in that cleaned line.

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace nv::readout {

struct TextSpan {
    qsizetype start = 0;
    qsizetype length = 0;
    friend bool operator==(const TextSpan&, const TextSpan&) = default;
};

class FollowPositions {
public:
    // line is a view into text, cleaned with bracketMode as SpokenLine does.
    FollowPositions(QStringView text, QStringView line, const QString& bracketMode);

    // Where the line lies in the caller's text.
    TextSpan line() const { return {lineStart_, lineLength_}; }
    // The caller's range of the cleaned line's range [start, start + length): from its first
    // to its last character (so a word around a removed bracket keeps the bracket inside),
    // without the punctuation and blanks at either end. Nothing for a range outside the line
    // or without a letter or digit.
    std::optional<TextSpan> word(qsizetype start, qsizetype length) const;

private:
    QStringView text_;
    qsizetype lineStart_ = 0;
    qsizetype lineLength_ = 0;
    std::vector<qsizetype> kept_; // per cleaned character, its place in the line
};

} // namespace nv::readout
