// Any bytes as a help file, and as the files inside one: opening must either refuse the
// file or give a book whose contents, index and search work on what was read.

#include "help/HelpBook.h"
#include "help/SiteMap.h"
#include "help/SystemFile.h"

#include <cstdint>
#include <cstdlib>

using namespace nv::help;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    // The parts are fuzzed on their own too: random changes to a whole archive seldom get
    // through chmlib's checks to reach them. An archive's parts reach them when it opens.
    if (!bytes.startsWith("ITSF")) {
        parseSiteMap(bytes);
        parseChmSystem(bytes);
    }

    HelpBook book;
    if (book.open(bytes) != ChmError::None) {
        if (!book.contents().isEmpty() || !book.pages().isEmpty())
            std::abort(); // a refused file leaves nothing behind
        return 0;
    }
    if (book.contents().isEmpty() || !book.contains(book.defaultPage()))
        std::abort(); // an opened book always has somewhere to start
    for (const SiteMapEntry& entry : book.index())
        book.file(entry.local);
    book.search(QStringLiteral("narravox help"));
    return 0;
}
