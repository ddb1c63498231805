#pragma once
// Writes help files (.chm) of stored, uncompressed files, the way chmlib reads them: an
// "ITSF" header, an "ITSP" directory of listing ("PMGL") and index ("PMGI") chunks, then
// the stored section. The pieces are there for tests that build damaged directories; a
// whole book of named files is one call (storedHelpFile).

#include <QByteArray>
#include <QList>
#include <QtEndian>

#include <utility>

namespace nv::test::chm {

constexpr int kChunkLength = 0x200;

// A help file's variable-length number: seven bits a byte, high bit set on all but the last.
inline QByteArray encoded(quint64 value) {
    QByteArray bytes(1, char(value & 0x7f));
    while (value >>= 7)
        bytes.prepend(char(0x80 | (value & 0x7f)));
    return bytes;
}

inline QByteArray word(quint32 value) {
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

inline QByteArray chunk(const char* signature, const QByteArray& header,
                        const QByteArray& entries) {
    const qsizetype used = 8 + header.size() + entries.size();
    QByteArray bytes = signature + word(quint32(kChunkLength - used)) + header + entries;
    bytes.resize(kChunkLength, '\0');
    return bytes;
}

struct File {
    File(const char* name) : File(QByteArray(name)) {}
    File(const QByteArray& name, const QByteArray& content = {})
        : name(name), content(content.isEmpty() ? name : content) {}
    QByteArray name;
    QByteArray content;
};

inline QByteArray listingEntry(const File& file, QByteArray* data) {
    const QByteArray entry = encoded(quint64(file.name.size())) + file.name + encoded(0) +
                             encoded(quint64(data->size())) + encoded(quint64(file.content.size()));
    *data += file.content;
    return entry;
}

// A listing chunk of stored files, whose contents go to data.
inline QByteArray listing(const QList<File>& files, qint32 next, QByteArray* data) {
    QByteArray entries;
    for (const File& file : files)
        entries += listingEntry(file, data);
    return chunk("PMGL", word(0) + word(quint32(-1)) + word(quint32(next)), entries);
}

// An index chunk: the first name of each chunk below it, and that chunk.
inline QByteArray index(const QList<std::pair<QByteArray, qint32>>& below) {
    QByteArray entries;
    for (const auto& [name, number] : below)
        entries += encoded(quint64(name.size())) + name + encoded(quint32(number));
    return chunk("PMGI", {}, entries);
}

inline QByteArray helpFile(const QList<QByteArray>& chunks, qint32 indexRoot, qint32 firstListing,
                           const QByteArray& data) {
    const quint32 dirLength = 0x54 + quint32(chunks.size()) * kChunkLength;
    QByteArray file(0x60, '\0');
    file.replace(0, 12, "ITSF" + word(3) + word(0x60));
    file.replace(0x48, 12, word(0x60) + word(0) + word(dirLength));
    file.replace(0x58, 4, word(0x60 + dirLength));
    QByteArray directory(0x54, '\0');
    directory.replace(0, 0x2c,
                      "ITSP" + word(1) + word(0x54) + word(10) + word(kChunkLength) + word(2) +
                          word(1) + word(quint32(indexRoot)) + word(quint32(firstListing)) +
                          word(quint32(-1)) + word(quint32(chunks.size())));
    return file + directory + chunks.join() + data;
}

// A help file holding these files (names with a leading '/'), stored, in as many listing
// chunks as they need; names must be shorter than a chunk.
inline QByteArray storedHelpFile(const QList<File>& files) {
    constexpr qsizetype kRoom = kChunkLength - 0x14;
    QList<QByteArray> chunks;
    QByteArray data;
    QByteArray entries;
    const auto close = [&](bool last) {
        const qint32 next = last ? -1 : qint32(chunks.size()) + 1;
        chunks.append(chunk("PMGL", word(0) + word(quint32(-1)) + word(quint32(next)), entries));
        entries.clear();
    };
    for (const File& file : files) {
        QByteArray scratch;
        if (entries.size() + listingEntry(file, &scratch).size() > kRoom)
            close(false);
        entries += listingEntry(file, &data);
    }
    close(true);
    return helpFile(chunks, -1, 0, data);
}

} // namespace nv::test::chm
