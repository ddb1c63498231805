#pragma once
// The Agent character files of a folder, found the way the character folders have always
// been searched: the pattern "*.acs" also matches names whose extension merely begins with
// "acs" (x.acsx), in the file system's listing order, which is by name without regard to
// case here so that every machine lists a folder alike.

#include <QString>
#include <QStringList>

namespace nv::options {

// The entries of folder that match "*.acs" as described above; empty for "" or a folder
// that cannot be read.
QStringList agentPatternMatches(const QString& folder);

// True when the first match ends in ".acs" (any case). Only that first match counts.
bool FolderHasAgentFiles(const QString& folder);

// True when a name ends in ".acs" (any case): a character file, not x.acsx.
bool isAgentFileName(const QString& name);

} // namespace nv::options
