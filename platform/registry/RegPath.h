#pragma once
// Key paths: the two roots, their names in .reg text and on the command line, and the
// rules for key name components.

#include <QString>
#include <QStringList>
#include <QStringView>

namespace nv::registry {

enum class Hive { CurrentUser, LocalMachine };

// "HKEY_CURRENT_USER" or "HKEY_LOCAL_MACHINE", the names .reg text uses.
QString hiveName(Hive hive);

// Splits "HKCU\Software\x" (also HKEY_CURRENT_USER, HKLM, HKEY_LOCAL_MACHINE, any case)
// into its root and the path below it. False when the text names no known root.
bool splitRootedPath(QStringView text, Hive* hive, QString* subKey);

// The components of a path below a root; empty components (leading, trailing or doubled
// backslashes) are dropped, so "Software\x\" and "Software\x" name the same key.
QStringList splitKeyPath(QStringView path);

// Limits of a key path below its root. Every level repeats the whole path on its [key]
// line, so a deep chain makes a store that grows with the square of its depth.
inline constexpr qsizetype kMaxKeyDepth = 512;
inline constexpr qsizetype kMaxKeyPathLength = 8192; // characters, backslashes included

// A component must be 1..255 characters without control characters, so that it fits on
// one line of a .reg file and reads back the same.
bool isValidKeyName(QStringView component);
// Within the depth and length limits.
bool isKeyPathWithinLimits(const QStringList& components);
// Within the limits, with every component valid.
bool isValidKeyPath(const QStringList& components);

// The form two names are compared in: keys and value names ignore case.
QString foldName(QStringView name);

} // namespace nv::registry
