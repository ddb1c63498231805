#pragma once
// The read-out's text steps: cutting a text into pieces and lines, and making the text
// spoken for a line.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace nv::readout {

// The pieces between exact occurrences of separator: k separators give k + 1 pieces,
// empty ones included; an empty text gives one empty piece. (Element n of the original
// 1-based list is index n - 1 here.) An empty separator gives the text as one piece.
QStringList SplitText(const QString& text, const QString& separator);

// The lines of a text, cut at the first line-end kind it contains, tried in the order
// CR LF, CR, LF; the other kinds stay inside the lines. The lines are views into the text,
// found one at a time: a text of many lines costs no list of copies.
class TextLines {
public:
    explicit TextLines(QStringView text);
    // The next line into *line; false after the last one. An empty text has one empty line.
    bool next(QStringView* line);

private:
    QStringView text_;
    QStringView separator_;
    qsizetype position_ = 0;
    bool done_ = false;
};

// What is spoken for a line: prefix, then the line cleaned by a bracket mode ("1111" keeps
// all; a "0" at position k removes every pair of kind k, round, square, curly, angle, with
// what it holds, innermost first; an opening character never closed takes the rest of the
// line with it), without "|" and "\" so no line carries tags or alternatives of its own.
// Built in one buffer: only the kept characters are written.
QString SpokenLine(const QString& prefix, QStringView line, const QString& bracketMode);

// For each character SpokenLine keeps of the line (after the prefix), its place in the line.
std::vector<qsizetype> KeptPositions(QStringView line, const QString& bracketMode);

// The speed, pitch and volume tags put before every line: \spd=S\\pit=P\\vol=V\ .
QString SpeechTagPrefix(std::int32_t speed, std::int32_t pitch, std::int32_t volume);

} // namespace nv::readout
