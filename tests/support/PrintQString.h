#pragma once
// Failures show a QString as its text in quotes, not as bytes. Found by argument lookup,
// so it stays in the global namespace, where QString is.

#include <QString>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
