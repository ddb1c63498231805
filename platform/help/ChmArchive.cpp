#include "help/ChmArchive.h"

#include "help/ChmDirectory.h"
#include "help/ChmStorage.h"

#include <chm_lib.h>

#include <QFile>
#include <QFileInfo>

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

// A unit in pieces: a length a damaged directory made up is found at the first piece that
// is not there, not after allocating all it claims.
bool readUnit(chmFile* file, chmUnitInfo* unit, QByteArray* data) {
    constexpr LONGUINT64 kPiece = 64 * 1024;
    for (LONGUINT64 at = 0; at < unit->length;) {
        const LONGINT64 piece = LONGINT64(qMin(kPiece, unit->length - at));
        const qsizetype end = data->size();
        data->resize(end + qsizetype(piece));
        auto* into = reinterpret_cast<unsigned char*>(data->data()) + end;
        if (chm_retrieve_object(file, unit, into, at, piece) != piece)
            return false;
        at += LONGUINT64(piece);
    }
    return true;
}

ChmError readOpened(chmFile* file, ChmArchive* archive) {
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
        QByteArray data;
        if (!readUnit(file, &unit, &data))
            return ChmError::Damaged;
        read.files.insert(QString::fromUtf8(unit.path).toLower(), data);
    }
    *archive = std::move(read);
    return ChmError::None;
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
    const QFileInfo info(path);
    if (!info.exists())
        return ChmError::Missing;
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        return ChmError::Unreadable;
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
    const QByteArrayView stored = directory->stored();
    if (!directory->walksEnd(
            [&](const ChmEntry& entry) { return storageEntryFits(entry, stored); }))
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
