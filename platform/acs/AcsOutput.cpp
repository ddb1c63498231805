/*
 * Appends little-endian values to one growing byte array, in the layout AcsInput reads. A locator
 * is first written as eight zero bytes and patched once its target's offset and size are known.
 */
#include "acs/AcsOutput.h"

namespace nv::acs {

void AcsOutput::u8(std::uint8_t v) {
    m_out.append(static_cast<char>(v));
}

void AcsOutput::u16(std::uint16_t v) {
    u8(static_cast<std::uint8_t>(v));
    u8(static_cast<std::uint8_t>(v >> 8));
}

void AcsOutput::u32(std::uint32_t v) {
    u16(static_cast<std::uint16_t>(v));
    u16(static_cast<std::uint16_t>(v >> 16));
}

void AcsOutput::guid(const QUuid& id) {
    u32(id.data1);
    u16(id.data2);
    u16(id.data3);
    for (unsigned char b : id.data4)
        u8(b);
}

void AcsOutput::string(const QString& text) {
    u32(static_cast<std::uint32_t>(text.size()));
    // An empty text is a zero count alone, with no terminator, which is what AcsInput::string
    // expects.
    if (text.isEmpty())
        return;
    for (QChar c : text)
        u16(c.unicode());
    u16(0);
}

void AcsOutput::dataBlock(const QByteArray& data) {
    u32(static_cast<std::uint32_t>(data.size()));
    raw(data);
}

std::uint32_t AcsOutput::reserveLocator() {
    const std::uint32_t at = position();
    u32(0);
    u32(0);
    return at;
}

void AcsOutput::patchLocator(std::uint32_t at, std::uint32_t offset, std::uint32_t size) {
    // Overwrites the eight bytes at at, offset first and then size, each low byte first; at must
    // come from reserveLocator.
    for (int i = 0; i < 4; ++i) {
        m_out[at + i] = static_cast<char>(offset >> (8 * i));
        m_out[at + 4 + i] = static_cast<char>(size >> (8 * i));
    }
}

} // namespace nv::acs
