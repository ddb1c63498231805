#pragma once
// The directory of a .chm, checked in memory before chmlib reads it. chmlib sizes its
// buffers from the headers and follows the chunks' links without a limit or a bound on the
// chunk number, and reads a chunk's entries without looking for its end: a damaged
// directory could make it allocate gigabytes, walk a cycle for ever, or read past a chunk.

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace nv::help {

class ChmDirectory {
public:
    // The directory the headers describe, or nothing when they do not fit the bytes. It
    // looks into bytes, which must outlive it.
    // Layout: "ITSF" header at 0 (directory offset and length at 0x48 and 0x50), the
    // "ITSP" directory header at that offset (its length at 0x08, chunk length at 0x10,
    // index root chunk at 0x1c, first listing chunk at 0x20), then the chunks.
    static std::optional<ChmDirectory> find(const QByteArray& bytes);

    // True when every walk chmlib makes through the chunks ends, on chunks of this
    // directory, and reads only inside them: the listing from the first listing chunk
    // along the "next" links, and every lookup from the index root down the index chunks.
    bool walksEnd() const;

private:
    ChmDirectory() = default;

    QByteArrayView chunk(qint32 number) const;
    bool listingEnds() const;
    bool lookupsEnd() const;

    QByteArrayView chunks_;
    qsizetype chunkLength_ = 0;
    qint32 chunkCount_ = 0;
    qint32 indexRoot_ = -1;
    qint32 firstListing_ = -1;
};

} // namespace nv::help
