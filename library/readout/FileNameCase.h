#pragma once
// Stored character file names come from a platform whose file names ignore letter case
// ("Merlin.acs" for MERLIN.ACS); here the folder's entries decide.

#include <QString>

namespace nv::core {

// The entry of folder that name means: an exact match, else the first entry in sorted
// order that differs from name only in letter case, else name itself (so a missing file is
// reported under the name that was asked for).
QString matchFileNameCase(const QString& folder, const QString& name);

} // namespace nv::core
