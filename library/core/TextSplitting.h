#pragma once
// The read-out's text steps: cutting a text into pieces and lines, and cleaning a line
// before it is spoken.

#include <QString>
#include <QStringList>

#include <cstdint>

namespace nv::core {

// The pieces between exact occurrences of separator: k separators give k + 1 pieces,
// empty ones included; an empty text gives one empty piece. (Element n of the original
// 1-based list is index n - 1 here.) An empty separator gives the text as one piece.
QStringList SplitText(const QString& text, const QString& separator);

// Cuts a text at the first line-end kind it contains, tried in the order CR LF, CR, LF;
// the other kinds stay inside the lines.
QStringList SplitLines(const QString& text);

// Removes every part from opening to closing character, innermost first; an opening
// character that is never closed cuts the line there. Closing characters before every
// opening one stay.
void RemoveBracketed(QChar opening, QChar closing, QString& line);

// Removes every occurrence of character.
void RemoveChar(QString& line, QChar character);

// Applies a bracket mode ("1111" keeps all; a "0" at position k removes the content of
// pair k: round, square, curly, angle), then removes "|" and "\" so no line carries
// tags or alternatives of its own.
void CleanLine(QString& line, const QString& bracketMode);

// The speed, pitch and volume tags put before every line: \spd=S\\pit=P\\vol=V\ .
QString SpeechTagPrefix(std::int32_t speed, std::int32_t pitch, std::int32_t volume);

} // namespace nv::core
