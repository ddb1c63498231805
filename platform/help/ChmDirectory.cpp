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
    Refused, // chmlib gives up on the chunk at an entry; what came before it counts
    Overrun, // an entry runs past the chunk, where chmlib would go on reading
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
// before the free space at the chunk's end, each the name's length, the name, then
// `numbers` numbers. The last number of each entry goes to lastNumbers when it is given.
Entries readEntries(QByteArrayView chunk, qsizetype headerLength, int numbers,
                    QList<qint32>* lastNumbers) {
    const quint32 freeSpace = qFromLittleEndian<quint32>(chunk.data() + 4);
    const qint64 end = qint64(chunk.size()) - qint64(freeSpace);
    qsizetype at = headerLength;
    while (at < end) {
        quint64 nameLength = 0;
        if (!readNumber(chunk, &at, &nameLength))
            return Entries::Overrun;
        if (nameLength > CHM_MAX_PATHLEN)
            return Entries::Refused;
        if (nameLength > quint64(chunk.size() - at))
            return Entries::Overrun;
        at += qsizetype(nameLength);
        quint64 value = 0;
        for (int i = 0; i < numbers; ++i) {
            if (!readNumber(chunk, &at, &value))
                return Entries::Overrun;
        }
        if (lastNumbers)
            lastNumbers->append(qint32(value)); // chmlib keeps the low 32 bits
    }
    return Entries::Read;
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

bool ChmDirectory::walksEnd() const {
    return listingEnds() && lookupsEnd();
}

bool ChmDirectory::listingEnds() const {
    std::vector<bool> seen(size_t(chunkCount_), false);
    for (qint32 number = firstListing_; number != -1;) {
        const QByteArrayView listing = chunk(number);
        if (listing.isEmpty() || seen[size_t(number)])
            return false;
        seen[size_t(number)] = true;
        if (!listing.startsWith("PMGL"))
            return true; // chmlib ends the listing here
        const Entries entries = readEntries(listing, kListingHeader, 3, nullptr);
        if (entries != Entries::Read)
            return entries == Entries::Refused; // a refused entry ends the listing too
        number = qFromLittleEndian<qint32>(listing.data() + 0x10);
    }
    return true;
}

// A lookup goes from the root down one index entry per index chunk until a listing chunk,
// and which entry depends on the name looked up: every path down must end, so the chunks
// reachable from the root must hold no cycle. A depth-first walk that finds a chunk on its
// own path has found one.
bool ChmDirectory::lookupsEnd() const {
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
            return readEntries(index, kListingHeader, 3, nullptr) != Entries::Overrun;
        if (!index.startsWith("PMGI"))
            return true; // chmlib gives up the lookup here
        Visit visit{number, {}};
        if (readEntries(index, kIndexHeader, 1, &visit.below) == Entries::Overrun)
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
