#pragma once
// Little-endian writing of a character file, with locators patched once the data they
// point to has been placed.

#include <QByteArray>
#include <QString>
#include <QUuid>
#include <cstdint>

namespace nv::acs {

class AcsOutput {
public:
    QByteArray& bytes() { return m_out; }
    std::uint32_t position() const { return static_cast<std::uint32_t>(m_out.size()); }

    void u8(std::uint8_t v);
    void u16(std::uint16_t v);
    void i16(std::int16_t v) { u16(static_cast<std::uint16_t>(v)); }
    void u32(std::uint32_t v);
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void boolean(bool v) { u8(v ? 1 : 0); }
    void guid(const QUuid& id);
    void string(const QString& text);
    void raw(const QByteArray& data) { m_out.append(data); }
    void dataBlock(const QByteArray& data);

    // Room for a locator; returns where to patch it.
    std::uint32_t reserveLocator();
    void patchLocator(std::uint32_t at, std::uint32_t offset, std::uint32_t size);

private:
    QByteArray m_out;
};

} // namespace nv::acs
