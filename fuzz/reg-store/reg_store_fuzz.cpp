// Any bytes in a store file (users may edit it by hand): reading must neither crash nor
// lose what it accepted, and a repair must always leave a file that reads cleanly.

#include "registry/HiveFile.h"
#include "registry/RegText.h"

#include <cstdint>
#include <cstdlib>

using namespace nv::registry;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const bool keepGoing : {false, true}) {
        RegKey root;
        QStringList errors;
        HiveFile::parse(bytes, Hive::CurrentUser, &root, keepGoing, &errors);
        if (!keepGoing && !errors.isEmpty()) {
            continue; // a damaged file is refused as a whole
        }
        // What was read (all of a sound file, the readable part of a damaged one) is
        // written back as the store writes it and must read back to the same text.
        const QByteArray written = writeStoreText(root, Hive::CurrentUser);
        RegKey reread;
        QStringList rereadErrors;
        HiveFile::parse(written, Hive::CurrentUser, &reread, false, &rereadErrors);
        if (!rereadErrors.isEmpty() || writeStoreText(reread, Hive::CurrentUser) != written) {
            std::abort();
        }
    }
    return 0;
}
