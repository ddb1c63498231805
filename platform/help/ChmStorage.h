#pragma once
// The compressed section's own files (its content, reset table and LZX control data),
// which chmlib looks up and reads while it opens an archive and before every compressed
// read, trusting what they say: they are checked in the directory's entries first.

#include "help/ChmDirectory.h"

namespace nv::help {

// False when entry is one of those files in a form chmlib would stumble over (divide by
// zero, read uninitialised values, allocate gigabytes); stored is the stored section.
bool storageEntryFits(const ChmEntry& entry, QByteArrayView stored);

} // namespace nv::help
