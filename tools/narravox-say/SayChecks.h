#pragma once
// Checks narravox-say makes before the character is loaded, so that a read-out that could not
// reach its listener fails at once with the reason instead of being reported as done.
// Each returns an empty text when all is well, else the reason, ready to print.

#include <QString>

namespace nv::say {

// The file --wav names can be created or replaced: its folder exists and may be written,
// and the name is not a folder or a file that may not be written.
QString wavTargetProblem(const QString& path);

// The character folder exists and can be read, and the character file in it can be read.
// agentFile "" means the folder holds no character file that could be chosen.
QString characterProblem(const QString& folder, const QString& agentFile);

// The text holds something to read (not only spaces and line breaks).
bool hasWords(const QString& text);

} // namespace nv::say
