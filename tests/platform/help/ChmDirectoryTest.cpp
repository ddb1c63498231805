#include "help/ChmArchive.h"

#include <QList>
#include <QtEndian>

#include <gtest/gtest.h>

using nv::help::ChmArchive;
using nv::help::ChmError;
using nv::help::readChmArchive;

namespace {

constexpr int kChunkLength = 0x200;

// A help file's variable-length number: seven bits a byte, high bit set on all but the last.
QByteArray encoded(quint64 value) {
    QByteArray bytes(1, char(value & 0x7f));
    while (value >>= 7)
        bytes.prepend(char(0x80 | (value & 0x7f)));
    return bytes;
}

QByteArray word(quint32 value) {
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray chunk(const char* signature, const QByteArray& header, const QByteArray& entries) {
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

// A listing chunk of stored files, whose contents go to data.
QByteArray listing(const QList<File>& files, qint32 next, QByteArray* data) {
    QByteArray entries;
    for (const File& file : files) {
        entries += encoded(file.name.size()) + file.name + encoded(0) + encoded(data->size()) +
                   encoded(file.content.size());
        *data += file.content;
    }
    return chunk("PMGL", word(0) + word(quint32(-1)) + word(quint32(next)), entries);
}

// An index chunk: the first name of each chunk below it, and that chunk.
QByteArray index(const QList<std::pair<QByteArray, qint32>>& below) {
    QByteArray entries;
    for (const auto& [name, number] : below)
        entries += encoded(name.size()) + name + encoded(quint32(number));
    return chunk("PMGI", {}, entries);
}

QByteArray helpFile(const QList<QByteArray>& chunks, qint32 indexRoot, qint32 firstListing,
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

TEST(ChmDirectory, RefusedWhereChmlibWouldLoopOrCrashAndSoundOnesRead) {
    QByteArray data;
    const QByteArray first = listing({"/a.htm", "/b.htm"}, 1, &data);
    const QByteArray second = listing({"/c.htm"}, -1, &data);
    const QByteArray root = index({{"/a.htm", 0}, {"/c.htm", 1}});
    QByteArray alone;
    const QByteArray only = listing({"/a.htm"}, -1, &alone);
    QByteArray unused;

    // Empty entries (four zero bytes each) fill the chunk up to a name length that runs
    // past its end.
    QByteArray overrun = listing({}, -1, &unused);
    overrun.replace(kChunkLength - 4, 1, encoded(100));
    overrun.replace(4, 4, word(3));

    // What chmlib reads of the compressed section while it opens a file: a window of zero
    // makes it divide by zero.
    const QByteArray storage = "::DataSpace/Storage/MSCompressed/";
    QByteArray resetTable(0x28, '\0');
    resetTable.replace(0, 4, word(2));
    resetTable.replace(0x20, 4, word(0x8000));
    const QByteArray noWindow = word(0x18) + "LZXC" + word(2) + word(2) + word(0) + word(1);
    QByteArray compressedData;
    const QByteArray compressed =
        listing({{"/a.htm"},
                 {storage + "Content"},
                 {storage + "ControlData", noWindow},
                 {storage + "Transform/{7FC28940-9D31-11D0-9B27-00A0C91E9C7C}/InstanceData/"
                            "ResetTable",
                  resetTable}},
                -1, &compressedData);

    QList<QByteArray> manyDirectories;
    QList<File> names;
    for (int i = 0; i <= 20000; ++i) {
        names.append(File("/d" + QByteArray::number(i) + '/'));
        if (names.size() == 30 || i == 20000) {
            manyDirectories.append(listing(names, qint32(manyDirectories.size()) + 1, &unused));
            names.clear();
        }
    }
    manyDirectories.last().replace(0x10, 4, word(quint32(-1)));

    const QStringList all = {QStringLiteral("/a.htm"), QStringLiteral("/b.htm"),
                             QStringLiteral("/c.htm")};
    struct Case {
        const char* what;
        QByteArray file;
        ChmError expected;
        QStringList files = {};
    };
    const Case cases[] = {
        {"two listing chunks under an index", helpFile({first, second, root}, 2, 0, data),
         ChmError::None, all},
        {"one listing chunk, no index",
         helpFile({only}, -1, 0, alone),
         ChmError::None,
         {QStringLiteral("/a.htm")}},
        {"two index entries down to one chunk",
         helpFile({first, second, index({{"/a.htm", 0}, {"/b.htm", 0}, {"/c.htm", 1}})}, 2, 0,
                  data),
         ChmError::None, all},
        {"listing chain back to its start",
         helpFile({first, listing({"/c.htm"}, 0, &unused), root}, 2, 0, data), ChmError::Damaged},
        {"empty listing chunk linked to itself", helpFile({listing({}, 0, &unused)}, -1, 0, data),
         ChmError::Damaged},
        {"listing link past the directory",
         helpFile({listing({"/a.htm"}, 5, &unused)}, -1, 0, data), ChmError::Damaged},
        {"listing link before the directory",
         helpFile({listing({"/a.htm"}, -2, &unused)}, -1, 0, data), ChmError::Damaged},
        {"index chunk pointing at itself",
         helpFile({first, second, index({{"/a.htm", 2}})}, 2, 0, data), ChmError::Damaged},
        {"index chunks pointing at each other",
         helpFile({first, second, index({{"/a.htm", 3}}), index({{"/a.htm", 2}})}, 2, 0, data),
         ChmError::Damaged},
        {"index root outside the directory", helpFile({first, second}, 7, 0, data),
         ChmError::Damaged},
        {"listing entry running past its chunk", helpFile({overrun}, -1, 0, data),
         ChmError::Damaged},
        {"control data without a window", helpFile({compressed}, -1, 0, compressedData),
         ChmError::Damaged},
        {"more directory entries than a book holds", helpFile(manyDirectories, -1, 0, unused),
         ChmError::TooLarge},
    };
    for (const Case& c : cases) {
        ChmArchive archive;
        EXPECT_EQ(readChmArchive(c.file, &archive), c.expected) << c.what;
        EXPECT_EQ(archive.files.keys(), c.files) << c.what;
        for (const QString& name : c.files)
            EXPECT_EQ(archive.files.value(name), name.toUtf8()) << c.what;
    }
}

} // namespace
