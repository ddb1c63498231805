#include "help/ChmArchive.h"

#include "help/ChmDirectory.h"

#include <chm_lib.h>

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <bit>
#include <optional>

#include <memory>
#include <sys/mman.h>
#include <unistd.h>

namespace nv::help {

namespace {

// Caps for what a damaged header may claim, so a bogus length cannot exhaust memory.
constexpr quint64 kMaxFileSize = 32u * 1024 * 1024;
constexpr quint64 kMaxTotalSize = 64u * 1024 * 1024;
// Every entry of the directory counts, directories and the archive's own ones too.
constexpr int kMaxUnitCount = 20000;

struct ChmCloser {
    void operator()(chmFile* file) const { chm_close(file); }
};

struct Listing {
    QList<chmUnitInfo> units;
    int seen = 0;
    quint64 total = 0;
    ChmError error = ChmError::None;
};

int collect(chmFile*, chmUnitInfo* unit, void* context) {
    auto* listing = static_cast<Listing*>(context);
    if (++listing->seen > kMaxUnitCount) {
        listing->error = ChmError::TooLarge;
        return CHM_ENUMERATOR_SUCCESS;
    }
    // Directories and the archive's own bookkeeping ("::DataSpace/...") are not files.
    const QByteArray path(unit->path, qsizetype(qstrnlen(unit->path, CHM_MAX_PATHLEN)));
    if (!path.startsWith('/') || path.endsWith('/'))
        return CHM_ENUMERATOR_CONTINUE;
    listing->total += unit->length;
    if (unit->length > kMaxFileSize || listing->total > kMaxTotalSize) {
        listing->error = ChmError::TooLarge;
        return CHM_ENUMERATOR_SUCCESS;
    }
    listing->units.append(*unit);
    return CHM_ENUMERATOR_CONTINUE;
}

// Every read of compressed data allocates the reset table's block length (offset 0x20)
// plus a margin, and divides by it: a damaged table could ask for gigabytes or divide by
// zero. Our books use 32 KiB blocks.
bool resetTableFits(chmFile* file) {
    static const char* const kResetTable =
        "::DataSpace/Storage/MSCompressed/Transform/{7FC28940-9D31-11D0-9B27-00A0C91E9C7C}/"
        "InstanceData/ResetTable";
    chmUnitInfo unit;
    if (chm_resolve_object(file, kResetTable, &unit) != CHM_RESOLVE_SUCCESS)
        return true; // nothing compressed: chmlib then reads no compressed data at all
    uchar head[0x28];
    if (unit.space != CHM_UNCOMPRESSED || unit.length < sizeof head ||
        chm_retrieve_object(file, &unit, head, 0, sizeof head) != LONGINT64(sizeof head))
        return false;
    const quint64 blockLength = qFromLittleEndian<quint64>(head + 0x20);
    return blockLength > 0 && blockLength <= 0x100000;
}

// chmlib takes the LZX control data it accepts (reset interval a multiple of half the
// window) and divides every compressed read by interval / (window / 2) * windows per reset,
// in 32 bits: a count of zero, or one that wraps to zero, would stop the process with a
// division by zero. Layout: size, "LZXC", version, reset interval, window size, windows
// per reset (version 2 counts the interval and window in 32 KiB units).
bool controlDataFits(chmFile* file) {
    chmUnitInfo unit;
    if (chm_resolve_object(file, "::DataSpace/Storage/MSCompressed/ControlData", &unit) !=
        CHM_RESOLVE_SUCCESS)
        return true; // chmlib then reads no compressed data at all
    uchar data[0x18];
    if (unit.space != CHM_UNCOMPRESSED || unit.length < sizeof data ||
        chm_retrieve_object(file, &unit, data, 0, sizeof data) != LONGINT64(sizeof data))
        return false;
    const quint32 version = qFromLittleEndian<quint32>(data + 0x08);
    quint32 interval = qFromLittleEndian<quint32>(data + 0x0c);
    quint32 window = qFromLittleEndian<quint32>(data + 0x10);
    const quint32 windowsPerReset = qFromLittleEndian<quint32>(data + 0x14);
    if (version == 2) {
        interval *= 0x8000u;
        window *= 0x8000u;
    }
    if (window < 2 || interval == 0 || interval % (window / 2) != 0)
        return true; // chmlib refuses such data itself and reads nothing compressed
    // Its decompressor takes the window's lowest set bit as its size and, for one outside
    // 2^15..2^21, fails to start and is then used all the same.
    const int windowBits = std::countr_zero(window);
    return windowBits >= 15 && windowBits <= 21 &&
           quint32(interval / (window / 2) * windowsPerReset) != 0;
}

ChmError readOpened(chmFile* file, ChmArchive* archive) {
    if (!resetTableFits(file) || !controlDataFits(file))
        return ChmError::Damaged;
    Listing listing;
    // A damaged directory ends the listing early; what is missing shows up later as a
    // contents file or page that is not there.
    chm_enumerate(file, CHM_ENUMERATE_ALL, collect, &listing);
    if (listing.error != ChmError::None)
        return listing.error;
    if (listing.units.isEmpty())
        return ChmError::Damaged;
    ChmArchive read;
    for (chmUnitInfo& unit : listing.units) {
        QByteArray data(qsizetype(unit.length), Qt::Uninitialized);
        if (unit.length > 0) {
            const LONGINT64 got =
                chm_retrieve_object(file, &unit, reinterpret_cast<unsigned char*>(data.data()), 0,
                                    LONGINT64(unit.length));
            if (got != LONGINT64(unit.length))
                return ChmError::Damaged;
        }
        read.files.insert(QString::fromUtf8(unit.path).toLower(), data);
    }
    *archive = std::move(read);
    return ChmError::None;
}

// chm_open reads the reset table and the LZX control data itself; an entry of either in a
// section other than 0 (stored) or 1 (compressed) passes its checks but is then read as
// compressed before chmlib has set up its block cache, dividing by zero. Directory
// entries are the name's length, the name, then the section as a variable-length number.
bool sectionsKnown(const QByteArray& bytes) {
    static const QByteArray kNames[] = {
        "::DataSpace/Storage/MSCompressed/Transform/{7FC28940-9D31-11D0-9B27-00A0C91E9C7C}/"
        "InstanceData/ResetTable",
        "::DataSpace/Storage/MSCompressed/ControlData",
        "::DataSpace/Storage/MSCompressed/Content",
    };
    for (const QByteArray& name : kNames) {
        for (qsizetype at = bytes.indexOf(name); at >= 0; at = bytes.indexOf(name, at + 1)) {
            const qsizetype section = at + name.size();
            if (at > 0 && uchar(bytes[at - 1]) == name.size() && section < bytes.size() &&
                uchar(bytes[section]) > 1)
                return false;
        }
    }
    return true;
}

ChmError openAndRead(const QByteArray& nativePath, ChmArchive* archive) {
    std::unique_ptr<chmFile, ChmCloser> file(chm_open(nativePath.constData()));
    if (!file)
        return ChmError::NotHelpFile;
    return readOpened(file.get(), archive);
}

} // namespace

ChmError readChmArchive(const QString& path, ChmArchive* archive) {
    archive->files.clear();
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return ChmError::Missing;
    // Read once and checked in memory: what chmlib sees is what was checked.
    if (quint64(file.size()) > kMaxTotalSize)
        return ChmError::TooLarge;
    return readChmArchive(file.readAll(), archive);
}

ChmError readChmArchive(const QByteArray& bytes, ChmArchive* archive) {
    archive->files.clear();
    const std::optional<ChmDirectory> directory = ChmDirectory::find(bytes);
    if (!directory)
        return bytes.startsWith("ITSF") ? ChmError::Damaged : ChmError::NotHelpFile;
    if (!directory->walksEnd() || !sectionsKnown(bytes))
        return ChmError::Damaged;
    const int fd = memfd_create("chm", MFD_CLOEXEC);
    if (fd < 0)
        return ChmError::NotHelpFile;
    ChmError error = ChmError::NotHelpFile;
    if (write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size())
        error = openAndRead(QByteArrayLiteral("/proc/self/fd/") + QByteArray::number(fd), archive);
    close(fd);
    return error;
}

} // namespace nv::help
