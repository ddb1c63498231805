#pragma once
// Little-endian reading of one section of a character file. Reads past the section's
// end fail softly: the first failure is kept as a sentence and every later read yields
// zero, so parsing code checks ok() at its own pace and never touches foreign memory.

#include <QByteArray>
#include <QString>
#include <QUuid>
#include <cstddef>
#include <cstdint>

namespace nv::acs {

struct AcsLocator {
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
    bool absent() const { return offset == 0 && size == 0; }
};

class AcsInput {
public:
    // The section [begin, end) of file; what names the section in error sentences.
    AcsInput(const QByteArray& file, std::size_t begin, std::size_t end, QString what);

    bool ok() const { return m_error.isEmpty(); }
    const QString& error() const { return m_error; }
    // Keeps the first failure only; always returns false for convenient early returns.
    bool fail(const QString& text);

    std::size_t remaining() const { return m_end - m_pos; }
    std::size_t position() const { return m_pos; }

    std::uint8_t u8();
    std::uint16_t u16();
    std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
    std::uint32_t u32();
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    bool boolean() { return u8() != 0; }
    QUuid guid();
    QString string();
    QByteArray bytes(std::size_t count);
    QByteArray dataBlock(); // ULONG size, then the bytes
    AcsLocator locator();

    // A list of count items, each at least minItemSize bytes, must fit what is left;
    // checked before anything is allocated for it.
    bool fits(std::uint64_t count, std::size_t minItemSize, const QString& list);

    // A reader over the section a locator points to, or a failure naming it.
    static AcsInput at(const QByteArray& file, AcsLocator locator, const QString& what,
                       QString* error);

private:
    bool need(std::size_t count);

    const QByteArray* m_file;
    std::size_t m_pos;
    std::size_t m_end;
    QString m_what;
    QString m_error;
};

} // namespace nv::acs
