// RTF files written by two word processors, read as the same programs export them as text.
#include "rtf/RtfReader.h"

#include <QFile>

#include "CaseName.h"

#include <gtest/gtest.h>

namespace {

QByteArray fixture(const QString& name) {
    QFile file(qEnvironmentVariable("NARRAVOX_SOURCE_DIR") +
               QStringLiteral("/tests/platform/rtf/wordprocessors/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Exports differ only in a byte order mark and blank lines at the end.
QString comparable(QString text) {
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    while (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

class WordProcessorFile : public ::testing::TestWithParam<const char*> {};

TEST_P(WordProcessorFile, ReadsAsTheWordProcessorExportsIt) {
    const QString name = QString::fromLatin1(GetParam());
    const QByteArray rtf = fixture(name + QStringLiteral(".rtf"));
    const QByteArray expected = fixture(name + QStringLiteral(".txt"));
    ASSERT_FALSE(rtf.isEmpty());
    ASSERT_FALSE(expected.isEmpty());
    const nv::rtf::RtfText result = nv::rtf::rtfToPlainText(rtf);
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_EQ(comparable(result.text).toStdString(),
              comparable(QString::fromUtf8(expected)).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Programs, WordProcessorFile, ::testing::Values("libreoffice", "abiword"),
                         nv::test::ByValue());

} // namespace
