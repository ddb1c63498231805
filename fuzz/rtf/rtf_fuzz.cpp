// Any bytes as an RTF file: the reader must end with a text or an error, and the text is
// never longer than the input.
#include "rtf/RtfReader.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const nv::rtf::RtfText result = nv::rtf::rtfToPlainText(bytes);
    if (result.text.size() > qsizetype(size) || (!result.ok() && !result.text.isEmpty()))
        __builtin_trap();
    return 0;
}
