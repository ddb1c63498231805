/*
 * Reads little-endian numbers, GUIDs, counted texts and byte blocks from the section [begin, end)
 * of a file's bytes. The first failure is kept as a sentence prefixed with the section's name, and
 * it moves the position to the end, so every later read yields zero or empty. Multi-byte reads
 * check their whole width with need() before building the value from single bytes. at() builds a
 * reader from a locator, and that reader is already failed when the section is empty or lies
 * outside the file.
 */
#include "acs/AcsInput.h"

namespace nv::acs {

AcsInput::AcsInput(const QByteArray& file, std::size_t begin, std::size_t end, QString what)
    : m_file(&file), m_pos(begin), m_end(end), m_what(std::move(what)) {}

bool AcsInput::fail(const QString& text) {
    if (m_error.isEmpty())
        m_error = m_what + QStringLiteral(": ") + text;
    m_pos = m_end;
    return false;
}

bool AcsInput::need(std::size_t count) {
    if (!ok())
        return false;
    if (count > remaining())
        return fail(QStringLiteral("data runs past the end of the section (offset %1)").arg(m_pos));
    return true;
}

std::uint8_t AcsInput::u8() {
    if (!need(1))
        return 0;
    return static_cast<std::uint8_t>((*m_file)[static_cast<qsizetype>(m_pos++)]);
}

std::uint16_t AcsInput::u16() {
    if (!need(2))
        return 0;
    const std::uint16_t lo = u8();
    // Low byte first, so the bytes 0x34 0x12 give 0x1234. The low byte is read in its own
    // statement, which fixes the order of the two reads.
    return static_cast<std::uint16_t>(lo | (u8() << 8));
}

std::uint32_t AcsInput::u32() {
    if (!need(4))
        return 0;
    const std::uint32_t lo = u16();
    return lo | (static_cast<std::uint32_t>(u16()) << 16);
}

QUuid AcsInput::guid() {
    if (!need(16))
        return {};
    // Three little-endian numbers, then eight bytes in order. This is the layout AcsOutput::guid
    // writes.
    const std::uint32_t d1 = u32();
    const std::uint16_t d2 = u16();
    const std::uint16_t d3 = u16();
    std::uint8_t d4[8];
    for (auto& b : d4)
        b = u8();
    return QUuid(d1, d2, d3, d4[0], d4[1], d4[2], d4[3], d4[4], d4[5], d4[6], d4[7]);
}

QString AcsInput::string() {
    const std::uint32_t units = u32();
    if (!ok() || units == 0)
        return {};
    // The units and their terminator must be there before anything is allocated.
    if (std::uint64_t{units} * 2 + 2 > remaining()) {
        fail(QStringLiteral("a text of %1 characters runs past the end of the section").arg(units));
        return {};
    }
    // The check above is done in 64 bits, so a count near 2^32 cannot wrap. A count of 3 needs 3 *
    // 2 + 2 = 8 bytes.
    QString text(static_cast<qsizetype>(units), Qt::Uninitialized);
    for (std::uint32_t i = 0; i < units; ++i)
        text[static_cast<qsizetype>(i)] = QChar(u16());
    u16(); // terminator
    return text;
}

QByteArray AcsInput::bytes(std::size_t count) {
    if (!need(count))
        return {};
    QByteArray out = m_file->mid(static_cast<qsizetype>(m_pos), static_cast<qsizetype>(count));
    m_pos += count;
    return out;
}

QByteArray AcsInput::dataBlock() {
    const std::uint32_t size = u32();
    if (!ok())
        return {};
    if (size > remaining()) {
        fail(QStringLiteral("a data block of %1 bytes runs past the end of the section").arg(size));
        return {};
    }
    return bytes(size);
}

AcsLocator AcsInput::locator() {
    AcsLocator l;
    l.offset = u32();
    l.size = u32();
    return l;
}

bool AcsInput::fits(std::uint64_t count, std::size_t minItemSize, const QString& list) {
    if (!ok())
        return false;
    if (count * minItemSize > remaining())
        return fail(QStringLiteral("%1 claims %2 entries, more than the section holds")
                        .arg(list)
                        .arg(count));
    return true;
}

AcsInput AcsInput::at(const QByteArray& file, AcsLocator locator, const QString& what,
                      QString* error) {
    // The sum is taken in 64 bits, so an offset and size near 2^32 cannot wrap round to a small
    // end.
    const std::uint64_t end = std::uint64_t{locator.offset} + locator.size;
    const auto fileSize = static_cast<std::uint64_t>(file.size());
    // The reader starts as the empty range [0, 0) and keeps it on failure, so a failed reader
    // touches no bytes.
    AcsInput input(file, 0, 0, what);
    // A size of zero fails even when the offset is not zero.
    if (locator.size == 0)
        input.fail(QStringLiteral("is missing (empty locator)"));
    else if (end > fileSize)
        input.fail(QStringLiteral("lies outside the file (offset %1, size %2, file size %3)")
                       .arg(locator.offset)
                       .arg(locator.size)
                       .arg(fileSize));
    else
        input = AcsInput(file, locator.offset, static_cast<std::size_t>(end), what);
    if (error && !input.ok())
        *error = input.error();
    return input;
}

} // namespace nv::acs
