#include "help/ChmStorage.h"

#include <QtEndian>

#include <bit>

namespace nv::help {

namespace {

constexpr QByteArrayView kStorage = "::DataSpace/Storage/MSCompressed/";
constexpr QByteArrayView kContent = "Content";
constexpr QByteArrayView kControlData = "ControlData";
constexpr QByteArrayView kResetTable =
    "Transform/{7FC28940-9D31-11D0-9B27-00A0C91E9C7C}/InstanceData/ResetTable";

// The first `length` bytes of a stored entry, or nothing when it is compressed, shorter,
// or they are not all in the file.
QByteArrayView storedHead(const ChmEntry& entry, QByteArrayView stored, quint64 length) {
    if (entry.section != 0 || entry.length < length || entry.start > quint64(stored.size()) ||
        length > quint64(stored.size()) - entry.start)
        return {};
    return stored.sliced(qsizetype(entry.start), qsizetype(length));
}

// Every read of compressed data allocates the reset table's block length (offset 0x20)
// plus a margin, and divides by it: a damaged table could ask for gigabytes or divide by
// zero. Our books use 32 KiB blocks.
bool resetTableFits(const ChmEntry& entry, QByteArrayView stored) {
    const QByteArrayView head = storedHead(entry, stored, 0x28);
    if (head.isEmpty())
        return false;
    const quint64 blockLength = qFromLittleEndian<quint64>(head.data() + 0x20);
    return blockLength > 0 && blockLength <= 0x100000;
}

// chmlib reads up to 256 bytes of control data when it opens an archive and then, whether
// it accepts them or not, divides by half the window: the bytes must all be there (or it
// divides by what was on its stack) and the window at least 2. It accepts a reset interval
// that is a multiple of half the window and divides every compressed read by interval /
// (window / 2) * windows per reset, in 32 bits, which must not be or wrap to zero. Layout:
// size, "LZXC", version, reset interval, window size, windows per reset (version 2 counts
// the interval and window in 32 KiB units).
bool controlDataFits(const ChmEntry& entry, QByteArrayView stored) {
    if (entry.length <= 0x100 && storedHead(entry, stored, entry.length).isEmpty())
        return false;
    const QByteArrayView data = storedHead(entry, stored, 0x18);
    if (data.isEmpty())
        return false;
    const quint32 version = qFromLittleEndian<quint32>(data.data() + 0x08);
    quint32 interval = qFromLittleEndian<quint32>(data.data() + 0x0c);
    quint32 window = qFromLittleEndian<quint32>(data.data() + 0x10);
    const quint32 windowsPerReset = qFromLittleEndian<quint32>(data.data() + 0x14);
    if (version == 2) {
        interval *= 0x8000u;
        window *= 0x8000u;
    }
    if (window < 2)
        return false;
    if (interval == 0 || interval % (window / 2) != 0)
        return true; // chmlib refuses such data and reads nothing compressed
    // Its decompressor takes the window's lowest set bit as its size and, for one outside
    // 2^15..2^21, fails to start and is then used all the same.
    const int windowBits = std::countr_zero(window);
    return windowBits >= 15 && windowBits <= 21 &&
           quint32(interval / (window / 2) * windowsPerReset) != 0;
}

} // namespace

bool storageEntryFits(const ChmEntry& entry, QByteArrayView stored) {
    if (entry.name.size() <= kStorage.size() ||
        entry.name.first(kStorage.size()).compare(kStorage, Qt::CaseInsensitive) != 0)
        return true;
    const QByteArrayView file = entry.name.sliced(kStorage.size());
    const auto is = [&](QByteArrayView name) {
        return file.compare(name, Qt::CaseInsensitive) == 0;
    };
    if (is(kResetTable))
        return resetTableFits(entry, stored);
    if (is(kControlData))
        return controlDataFits(entry, stored);
    // An entry of these in a section other than stored or compressed passes chmlib's checks
    // but is then read as compressed before chmlib has set up its block cache.
    return !is(kContent) || entry.section == 0 || entry.section == 1;
}

} // namespace nv::help
