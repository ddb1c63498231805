// Any bytes given to `narravox-reg import`: the parser must neither crash nor accept text
// whose import would not read back the same after export.

#include "registry/RegKey.h"
#include "registry/RegText.h"

#include <cstdint>
#include <cstdlib>

using namespace nv::registry;

namespace {

// Applies parsed operations the way an import does.
RegKey apply(const RegTextParse& parsed, Hive hive) {
    RegKey root;
    applyRegText(parsed, hive, root);
    return root;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    parseRegText(bytes, true);
    const RegTextParse parsed = parseRegText(bytes);
    if (!parsed.ok()) {
        return 0;
    }
    const RegKey imported = apply(parsed, Hive::CurrentUser);
    const QByteArray exported = writeRegText(imported, Hive::CurrentUser, {}, true);
    const RegTextParse again = parseRegText(exported);
    if (!again.ok() ||
        writeRegText(apply(again, Hive::CurrentUser), Hive::CurrentUser, {}, true) != exported) {
        std::abort(); // export of an import does not read back the same
    }
    return 0;
}
