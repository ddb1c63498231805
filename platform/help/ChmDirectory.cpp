#include "help/ChmDirectory.h"

#include <chm_lib.h>

#include <QList>
#include <QtEndian>

#include <cstring>

#include <vector>

namespace nv::help {

namespace {

constexpr qsizetype kListingHeader = 0x14; // "PMGL", free space, unused, previous, next
constexpr qsizetype kIndexHeader = 0x08;   // "PMGI", free space

enum class Entries {
    Read,
    GivenUp, // chmlib gives up on the chunk at an entry; what came before it counts
    Refused, // an entry runs past the chunk, where chmlib would go on reading, or is unfit
};

// chmlib's variable-length number: seven bits a byte, the high bit set on all but the
// last, wrapping past 64 bits as chmlib's does.
bool readNumber(QByteArrayView chunk, qsizetype* at, quint64* value) {
    quint64 accumulated = 0;
    while (*at < chunk.size()) {
        const uchar byte = uchar(chunk[(*at)++]);
        if (byte < 0x80) {
            *value = (accumulated << 7) + byte;
            return true;
        }
        accumulated = (accumulated << 7) + (byte & 0x7f);
    }
    return false;
}

// A chunk's entries as chmlib reads them: from the end of the header for as long as it is
// before the free space at the chunk's end, each the name's length, the name, then N
// numbers, which go to entry(name, numbers); it returns false for an unfit entry.
template <int N, typename Entry>
Entries readEntries(QByteArrayView chunk, qsizetype headerLength, Entry entry) {
    const quint32 freeSpace = qFromLittleEndian<quint32>(chunk.data() + 4);
    const qint64 end = qint64(chunk.size()) - qint64(freeSpace);
    qsizetype at = headerLength;
    while (at < end) {
        quint64 nameLength = 0;
        if (!readNumber(chunk, &at, &nameLength))
            return Entries::Refused;
        if (nameLength > CHM_MAX_PATHLEN)
            return Entries::GivenUp;
        if (nameLength > quint64(chunk.size() - at))
            return Entries::Refused;
        QByteArrayView name = chunk.sliced(at, qsizetype(nameLength));
        at += name.size();
        quint64 numbers[N];
        for (quint64& number : numbers) {
            if (!readNumber(chunk, &at, &number))
                return Entries::Refused;
        }
        if (const qsizetype zero = name.indexOf('\0'); zero >= 0)
            name.truncate(zero);
        if (!entry(name, numbers))
            return Entries::Refused;
    }
    return Entries::Read;
}

// A listing chunk's entries: the name, then section, start and length.
Entries readListing(QByteArrayView chunk, const std::function<bool(const ChmEntry&)>& fits) {
    return readEntries<3>(chunk, kListingHeader, [&](QByteArrayView name, const quint64* numbers) {
        // chmlib keeps the section's low 32 bits
        return fits(ChmEntry{name, int(numbers[0]), numbers[1], numbers[2]});
    });
}

// An index chunk's entries: the first name of a chunk below, then that chunk's number
// (chmlib keeps its low 32 bits), which go to below.
Entries readIndex(QByteArrayView chunk, QList<qint32>* below) {
    return readEntries<1>(chunk, kIndexHeader, [&](QByteArrayView, const quint64* number) {
        below->append(qint32(*number));
        return true;
    });
}

} // namespace

std::optional<ChmDirectory> ChmDirectory::find(const QByteArray& bytes) {
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const quint64 size = quint64(bytes.size());
    if (size < 0x60 || !bytes.startsWith("ITSF"))
        return std::nullopt;
    const quint64 dirOffset = qFromLittleEndian<quint64>(data + 0x48);
    const quint64 dirLength = qFromLittleEndian<quint64>(data + 0x50);
    if (dirOffset > size || dirLength > size - dirOffset || dirLength < 0x54)
        return std::nullopt;
    const uchar* dir = data + dirOffset;
    if (memcmp(dir, "ITSP", 4) != 0)
        return std::nullopt;
    const quint32 headerLength = qFromLittleEndian<quint32>(dir + 0x08);
    const quint32 chunkLength = qFromLittleEndian<quint32>(dir + 0x10);
    if (headerLength < 0x54 || headerLength > dirLength || chunkLength < 0x20 ||
        chunkLength > dirLength - headerLength)
        return std::nullopt;
    ChmDirectory found;
    found.chunkLength_ = qsizetype(chunkLength);
    found.chunkCount_ = qint32((dirLength - headerLength) / chunkLength);
    found.chunks_ = QByteArrayView(dir + headerLength, found.chunkCount_ * found.chunkLength_);
    // Before version 3 the stored section starts right after the directory.
    const quint64 stored = qFromLittleEndian<quint32>(data + 0x04) == 2
                               ? dirOffset + dirLength
                               : qFromLittleEndian<quint64>(data + 0x58);
    if (stored <= size)
        found.stored_ = QByteArrayView(data + stored, qsizetype(size - stored));
    found.indexRoot_ = qFromLittleEndian<qint32>(dir + 0x1c);
    found.firstListing_ = qFromLittleEndian<qint32>(dir + 0x20);
    return found;
}

QByteArrayView ChmDirectory::chunk(qint32 number) const {
    // chmlib reads any chunk number, negative ones before the directory; ours must be in it.
    if (number < 0 || number >= chunkCount_)
        return {};
    return chunks_.sliced(number * chunkLength_, chunkLength_);
}

bool ChmDirectory::walksEnd(const std::function<bool(const ChmEntry&)>& fits) const {
    return listingEnds(fits) && lookupsEnd(fits);
}

bool ChmDirectory::listingEnds(const std::function<bool(const ChmEntry&)>& fits) const {
    std::vector<bool> seen(size_t(chunkCount_), false);
    for (qint32 number = firstListing_; number != -1;) {
        const QByteArrayView listing = chunk(number);
        if (listing.isEmpty() || seen[size_t(number)])
            return false;
        seen[size_t(number)] = true;
        if (!listing.startsWith("PMGL"))
            return true; // chmlib ends the listing here
        const Entries entries = readListing(listing, fits);
        if (entries != Entries::Read)
            return entries == Entries::GivenUp; // which ends the listing too
        number = qFromLittleEndian<qint32>(listing.data() + 0x10);
    }
    return true;
}

// A lookup goes from the root down one index entry per index chunk until a listing chunk,
// and which entry depends on the name looked up: every path down must end, so the chunks
// reachable from the root must hold no cycle. A depth-first walk that finds a chunk on its
// own path has found one.
bool ChmDirectory::lookupsEnd(const std::function<bool(const ChmEntry&)>& fits) const {
    enum State : char { Unseen, OnPath, Done };
    std::vector<State> state(size_t(chunkCount_), Unseen);
    struct Visit {
        qint32 number;
        QList<qint32> below;
        qsizetype next = 0;
    };
    QList<Visit> path;
    // Looks at one chunk a lookup may reach; false when it must not be reached.
    const auto reach = [&](qint32 number) {
        if (number == -1)
            return true; // the lookup ends with nothing found
        const QByteArrayView index = chunk(number);
        if (index.isEmpty() || state[size_t(number)] == OnPath)
            return false;
        if (state[size_t(number)] == Done)
            return true;
        state[size_t(number)] = Done;
        if (index.startsWith("PMGL"))
            return readListing(index, fits) != Entries::Refused;
        if (!index.startsWith("PMGI"))
            return true; // chmlib gives up the lookup here
        Visit visit{number, {}};
        if (readIndex(index, &visit.below) == Entries::Refused)
            return false;
        state[size_t(number)] = OnPath;
        path.append(std::move(visit));
        return true;
    };
    // With no index chunks chmlib looks names up in the first listing chunk.
    if (!reach(indexRoot_ <= -1 ? firstListing_ : indexRoot_))
        return false;
    while (!path.isEmpty()) {
        Visit& top = path.last();
        if (top.next == top.below.size()) {
            state[size_t(top.number)] = Done;
            path.removeLast();
        } else if (!reach(top.below[top.next++])) {
            return false;
        }
    }
    return true;
}

} // namespace nv::help
