#include "help/ChmArchive.h"

#include <chm_lib.h>

#include <QFile>
#include <QFileInfo>

#include <memory>
#include <sys/mman.h>
#include <unistd.h>

namespace nv::help {

namespace {

// Caps for what a damaged header may claim, so a bogus length cannot exhaust memory.
constexpr quint64 kMaxFileSize = 32u * 1024 * 1024;
constexpr quint64 kMaxTotalSize = 64u * 1024 * 1024;
constexpr int kMaxFileCount = 20000;

struct ChmCloser {
    void operator()(chmFile* file) const { chm_close(file); }
};

struct Listing {
    QList<chmUnitInfo> units;
    quint64 total = 0;
    ChmError error = ChmError::None;
};

int collect(chmFile*, chmUnitInfo* unit, void* context) {
    auto* listing = static_cast<Listing*>(context);
    // Directories and the archive's own bookkeeping ("::DataSpace/...") are not files.
    const QByteArray path(unit->path, qsizetype(qstrnlen(unit->path, CHM_MAX_PATHLEN)));
    if (!path.startsWith('/') || path.endsWith('/'))
        return CHM_ENUMERATOR_CONTINUE;
    listing->total += unit->length;
    if (unit->length > kMaxFileSize || listing->total > kMaxTotalSize ||
        listing->units.size() >= kMaxFileCount) {
        listing->error = ChmError::TooLarge;
        return CHM_ENUMERATOR_SUCCESS;
    }
    listing->units.append(*unit);
    return CHM_ENUMERATOR_CONTINUE;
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

ChmError openAndRead(const QByteArray& nativePath, ChmArchive* archive) {
    std::unique_ptr<chmFile, ChmCloser> file(chm_open(nativePath.constData()));
    if (!file)
        return ChmError::NotHelpFile;
    return readOpened(file.get(), archive);
}

} // namespace

ChmError readChmArchive(const QString& path, ChmArchive* archive) {
    archive->files.clear();
    if (!QFileInfo(path).isFile())
        return ChmError::Missing;
    // chmlib trusts the sizes in the headers; a file shorter than its own header is refused
    // here so that no read runs past the end.
    if (QFileInfo(path).size() < 0x60)
        return ChmError::NotHelpFile;
    return openAndRead(QFile::encodeName(path), archive);
}

ChmError readChmArchive(const QByteArray& bytes, ChmArchive* archive) {
    archive->files.clear();
    if (bytes.size() < 0x60)
        return ChmError::NotHelpFile;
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
