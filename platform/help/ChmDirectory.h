#pragma once
// The directory of a .chm, checked in memory before chmlib reads it. chmlib sizes its
// buffers from the headers and follows the chunks' links without a limit or a bound on the
// chunk number, and reads a chunk's entries without looking for its end: a damaged
// directory could make it allocate gigabytes, walk a cycle for ever, or read past a chunk.

#include <QByteArray>
#include <QByteArrayView>

#include <functional>
#include <optional>

namespace nv::help {

// A listing entry as chmlib reads it.
struct ChmEntry {
    QByteArrayView name; // up to its first zero byte, where chmlib's comparisons stop
    int section = 0;     // 0 stored, 1 compressed
    quint64 start = 0;   // in the section
    quint64 length = 0;
};

class ChmDirectory {
public:
    // The directory the headers describe, or nothing when they do not fit the bytes. It
    // looks into bytes, which must outlive it.
    // Layout: "ITSF" header at 0 (directory offset and length at 0x48 and 0x50, where the
    // stored section starts at 0x58), the "ITSP" directory header at the directory offset
    // (its length at 0x08, chunk length at 0x10, index root chunk at 0x1c, first listing
    // chunk at 0x20), then the chunks.
    static std::optional<ChmDirectory> find(const QByteArray& bytes);

    // True when every walk chmlib makes through the chunks ends, on chunks of this
    // directory, and reads only inside them: the listing from the first listing chunk
    // along the "next" links, and every lookup from the index root down the index chunks.
    // Every entry of the listing chunks walked must also pass fits.
    bool walksEnd(const std::function<bool(const ChmEntry&)>& fits) const;

    // The stored section: the bytes from its start to the end of the file.
    QByteArrayView stored() const { return stored_; }

private:
    ChmDirectory() = default;

    QByteArrayView chunk(qint32 number) const;
    bool listingEnds(const std::function<bool(const ChmEntry&)>& fits) const;
    bool lookupsEnd(const std::function<bool(const ChmEntry&)>& fits) const;

    QByteArrayView chunks_;
    QByteArrayView stored_;
    qsizetype chunkLength_ = 0;
    qint32 chunkCount_ = 0;
    qint32 indexRoot_ = -1;
    qint32 firstListing_ = -1;
};

} // namespace nv::help
