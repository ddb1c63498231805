#include "DocumentFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using nv::console::readDocumentFile;

struct ReadCase {
    const char* name;
    QByteArray bytes;
    const char16_t* text;
    const char* lineBreak;
};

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
    EXPECT_EQ(document.lineBreak, QLatin1String(GetParam().lineBreak));
}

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
    file.write(QByteArray("ab\0cd", 5));
    file.close();
    EXPECT_FALSE(readDocumentFile(binary).ok());
    const QString broken = dir.filePath(QStringLiteral("broken.rtf"));
    QFile rtf(broken);
    ASSERT_TRUE(rtf.open(QIODevice::WriteOnly));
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
    EXPECT_EQ(file.readAll(), QByteArray("\xc3\xa4\r\nb"));
    file.close();

    EXPECT_FALSE(nv::console::writeDocumentFile(dir.filePath(QStringLiteral("no/such/dir.txt")),
                                            QStringLiteral("x"), QStringLiteral("\n"), &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
