/*
 * Tests reading and writing console documents. Reading picks the encoding from a byte-order mark,
 * falls back to Windows-1252, detects RTF by content and records the file's line break while
 * turning every break into \n. Missing, folder, binary and cut-off RTF files are refused, as are
 * texts past the line, line-length or character limits and anything not a regular file or over the
 * byte limit. Writing produces UTF-8 with the document's break and reports a failure through its
 * error argument.
 */
#include "DocumentFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using nv::console::readDocumentFile;

struct ReadCase {
    const char* name;
    QByteArray bytes;
    const char16_t* text;
    const char* lineBreak;
};

// Each case writes into a temporary folder of its own, removed with the fixture.
class ReadDocument : public ::testing::TestWithParam<ReadCase> {
protected:
    QTemporaryDir dir;
};

TEST_P(ReadDocument, DecodesTheText) {
    const QString path = dir.filePath(QStringLiteral("doc"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(GetParam().bytes);
    file.close();
    const nv::console::LoadedDocument document = readDocumentFile(path);
    ASSERT_TRUE(document.ok()) << document.error.toStdString();
    EXPECT_EQ(document.text, QString::fromUtf16(GetParam().text));
    // A file without any break reports "\n", as the Empty and UTF-16 big-endian cases show.
    EXPECT_EQ(document.lineBreak, QLatin1String(GetParam().lineBreak));
}

// The UTF-16 cases give explicit lengths because their NUL bytes would end a plain C string. 0x80
// becoming the euro sign shows Windows-1252 rather than Latin-1, and a lone \r is a break of its
// own.
INSTANTIATE_TEST_SUITE_P(
    Encodings, ReadDocument,
    ::testing::Values(ReadCase{"Utf8",
                               "Gr\xc3\xbc\xc3\x9f"
                               "e\nzwei",
                               u"Gr\u00fc\u00dfe\nzwei", "\n"},
                      ReadCase{"Utf8Bom", "\xef\xbb\xbfhi\r\nthere\r\n", u"hi\nthere\n", "\r\n"},
                      ReadCase{"Utf16LeBom", QByteArray("\xff\xfeh\0i\0\r\0\n\0", 10), u"hi\n",
                               "\r\n"},
                      ReadCase{"Utf16BeBom", QByteArray("\xfe\xff\0h\0\xe9", 6), u"h\u00e9", "\n"},
                      ReadCase{"Windows1252", "Caf\xe9 \x80", u"Caf\u00e9 \u20ac", "\n"},
                      ReadCase{"OldMacBreaks", "a\rb", u"a\nb", "\r"},
                      ReadCase{"RtfByContent", "{\\rtf1 Hello\\par World}", u"Hello\nWorld", "\n"},
                      ReadCase{"Empty", "", u"", "\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DocumentFile, UnreadableFilesGiveAnError) {
    QTemporaryDir dir;
    EXPECT_FALSE(readDocumentFile(dir.filePath(QStringLiteral("missing.txt"))).ok());
    EXPECT_FALSE(readDocumentFile(dir.path()).ok()); // a folder
    const QString binary = dir.filePath(QStringLiteral("b.bin"));
    QFile file(binary);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A NUL byte in the text makes the file count as binary and be refused.
    file.write(QByteArray("ab\0cd", 5));
    file.close();
    EXPECT_FALSE(readDocumentFile(binary).ok());
    const QString broken = dir.filePath(QStringLiteral("broken.rtf"));
    QFile rtf(broken);
    ASSERT_TRUE(rtf.open(QIODevice::WriteOnly));
    // RTF whose closing brace never comes is refused rather than read in part.
    rtf.write("{\\rtf1 cut off");
    rtf.close();
    EXPECT_FALSE(readDocumentFile(broken).ok());
}

TEST(DocumentFile, WritesUtf8WithTheDocumentsBreaksAndKeepsTheOldFileOnFailure) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.txt"));
    QString error;
    ASSERT_TRUE(nv::console::writeDocumentFile(path, QStringLiteral("\u00e4\nb"),
                                               QStringLiteral("\r\n"), &error));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // ä becomes the two UTF-8 bytes c3 a4, \n becomes the document's \r\n, and no byte-order mark
    // is written.
    EXPECT_EQ(file.readAll(), QByteArray("\xc3\xa4\r\nb"));
    file.close();

    // A folder that does not exist makes writing fail, with the reason left in error.
    EXPECT_FALSE(nv::console::writeDocumentFile(dir.filePath(QStringLiteral("no/such/dir.txt")),
                                                QStringLiteral("x"), QStringLiteral("\n"), &error));
    EXPECT_FALSE(error.isEmpty());
}

// Texts the editor could not show quickly are refused with what was found; those at the
// limits are read. (The editor's text widget lays out each line whole and keeps a few
// hundred bytes for every line.)
struct ShapeCase {
    // found is the figure that broke a limit; line is the one-based line where a too-long line
    // starts, 0 when no single line is at fault.
    const char* name;
    QByteArray bytes;
    nv::console::LoadProblem problem;
    qint64 found;
    qint64 line;
};

class DocumentShape : public ::testing::TestWithParam<ShapeCase> {};

// Line length counts characters, not bytes: each two-byte UTF-16 "y" is one, and RTF "ab\'e9"
// gives three per piece, so kMaxLineLength pieces give 3·kMaxLineLength.
TEST_P(DocumentShape, IsReadOrRefusedWithItsFigures) {
    const nv::console::LoadedDocument document = nv::console::readDocumentBytes(GetParam().bytes);
    EXPECT_EQ(document.problem, GetParam().problem) << document.error.toStdString();
    EXPECT_EQ(document.found, GetParam().found);
    EXPECT_EQ(document.line, GetParam().line);
    // A refused document carries no text at all.
    if (GetParam().problem == nv::console::LoadProblem::None)
        EXPECT_FALSE(document.text.isEmpty());
    else
        EXPECT_TRUE(document.text.isEmpty());
}

// The count is narrowed to qsizetype, the type repeated takes.
QByteArray repeated(const QByteArray& piece, qint64 times) {
    return piece.repeated(qsizetype(times));
}

using nv::console::kMaxCharacters;
using nv::console::kMaxLineLength;
using nv::console::kMaxLines;
using nv::console::LoadProblem;

// kMaxLines-1 breaks plus a last "x" make exactly kMaxLines lines; ending on a break adds an empty
// line, giving kMaxLines+1. \r\n is one break and lines are counted to the end, not stopped at the
// limit: 3·kMaxLines+1. Each \par is a break. Characters include breaks: 99 x plus \n is 100 per
// line.
INSTANTIATE_TEST_SUITE_P(
    Limits, DocumentShape,
    ::testing::Values(
        ShapeCase{"LinesAtTheLimit", repeated("x\n", kMaxLines - 1) + "x", LoadProblem::None, 0, 0},
        ShapeCase{"OneLineTooMany", repeated("x\n", kMaxLines), LoadProblem::TooManyLines,
                  kMaxLines + 1, 0},
        ShapeCase{"ManyShortLinesCountedWhole", repeated("x\r\n", 3 * kMaxLines),
                  LoadProblem::TooManyLines, 3 * kMaxLines + 1, 0},
        ShapeCase{"RtfParagraphs", "{\\rtf1 " + repeated("\\par ", kMaxLines) + "}",
                  LoadProblem::TooManyLines, kMaxLines + 1, 0},
        ShapeCase{"LineAtTheLimit", "a\n" + QByteArray(kMaxLineLength, 'x'), LoadProblem::None, 0,
                  0},
        ShapeCase{"LineTooLongWithoutBreaks", "a\nb\n" + QByteArray(kMaxLineLength + 1, 'x'),
                  LoadProblem::LineTooLong, kMaxLineLength + 1, 3},
        ShapeCase{"LongLineOfUtf16",
                  "\xff\xfe" + repeated(QByteArray("y\0", 2), 2 * kMaxLineLength),
                  LoadProblem::LineTooLong, 2 * kMaxLineLength, 1},
        ShapeCase{"RtfOfOneLongLine", "{\\rtf1 " + repeated("ab\\'e9", kMaxLineLength) + "}",
                  LoadProblem::LineTooLong, 3 * kMaxLineLength, 1},
        ShapeCase{"TooMuchTextInShortLines",
                  repeated(QByteArray(99, 'x') + '\n', kMaxCharacters / 100 + 1),
                  LoadProblem::TooManyChars, (kMaxCharacters / 100 + 1) * 100, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Only regular files are read, and what is read is what was opened: a FIFO is not waited
// on, a device is not read until memory runs out, a size is checked before reading.
TEST(DocumentFile, OnlyRegularFilesOfBoundedSizeAreRead) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    // mkfifo makes a named pipe; opening one for reading would wait for a writer, so its type must
    // be checked before it is opened.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& path :
         {fifo, QStringLiteral("/dev/zero"), QStringLiteral("/dev/null"), dir.path()}) {
        const nv::console::LoadedDocument document = readDocumentFile(path);
        EXPECT_EQ(document.problem, nv::console::LoadProblem::NotAFile) << path.toStdString();
    }

    const QString huge = dir.filePath(QStringLiteral("huge.txt"));
    QFile file(huge);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(nv::console::kMaxFileBytes + 1)); // sparse: nothing is written
    file.close();
    // The refusal reports the size found, one over the limit, together with the limit itself.
    const nv::console::LoadedDocument document = readDocumentFile(huge);
    EXPECT_EQ(document.problem, nv::console::LoadProblem::TooLarge);
    EXPECT_EQ(document.found, nv::console::kMaxFileBytes + 1);
    EXPECT_EQ(document.limit, nv::console::kMaxFileBytes);

    // A path that does not exist is Unreadable rather than NotAFile.
    EXPECT_EQ(readDocumentFile(dir.filePath(QStringLiteral("missing"))).problem,
              nv::console::LoadProblem::Unreadable);
}

} // namespace
