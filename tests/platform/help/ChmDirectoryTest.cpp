/*
 * Builds small help files with the test helpers (listing chunks, index chunks and helpFile) and
 * runs readChmArchive on each. Sound layouts must yield exactly the listed files, each with its
 * name as its content; directories that loop, point outside themselves, overrun a chunk, give the
 * compressed section a window of zero, or hold too many entries must be refused with Damaged or
 * TooLarge and leave no files. All cases share one table checked by a single loop.
 */
#include "help/ChmArchive.h"

#include "ChmWriter.h"

#include <QList>

#include <gtest/gtest.h>

using nv::help::ChmArchive;
using nv::help::ChmError;
using nv::help::readChmArchive;
using namespace nv::test::chm;

namespace {

TEST(ChmDirectory, RefusedWhereChmlibWouldLoopOrCrashAndSoundOnesRead) {
    QByteArray data;
    // first links to chunk 1, which is second, and second ends the chain with -1; both put their
    // content into the shared data.
    const QByteArray first = listing({"/a.htm", "/b.htm"}, 1, &data);
    const QByteArray second = listing({"/c.htm"}, -1, &data);
    // The index sends /a.htm to chunk 0 and /c.htm to chunk 1, covering both listing chunks.
    const QByteArray root = index({{"/a.htm", 0}, {"/c.htm", 1}});
    QByteArray alone;
    const QByteArray only = listing({"/a.htm"}, -1, &alone);
    QByteArray unused;

    // Empty entries (four zero bytes each) fill the chunk up to a name length that runs
    // past its end.
    QByteArray overrun = listing({}, -1, &unused);
    // The name length of 100 is written into the chunk's last four bytes, so a name read from
    // there would run past the chunk.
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
    // 20001 directory names are split into chunks of 30, each linked to the next, giving 667
    // chunks with 21 names in the last.
    for (int i = 0; i <= 20000; ++i) {
        names.append(File("/d" + QByteArray::number(i) + '/'));
        if (names.size() == 30 || i == 20000) {
            manyDirectories.append(listing(names, qint32(manyDirectories.size()) + 1, &unused));
            names.clear();
        }
    }
    // The last chunk's link would point one past the end, so it is overwritten with -1 to end the
    // chain there; only the entry count is then wrong.
    manyDirectories.last().replace(0x10, 4, word(quint32(-1)));

    const QStringList all = {QStringLiteral("/a.htm"), QStringLiteral("/b.htm"),
                             QStringLiteral("/c.htm")};
    struct Case {
        const char* what;
        QByteArray file;
        ChmError expected;
        // A refused file is expected to leave archive.files empty, so refusing cases leave this at
        // its default.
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
        // Each file's content is expected to be its own name in UTF-8, which tells entries read
        // from the wrong place apart.
        for (const QString& name : c.files)
            EXPECT_EQ(archive.files.value(name), name.toUtf8()) << c.what;
    }
}

} // namespace
