#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

namespace {

// The library lets out exactly the entry points its export list names.
TEST(Exports, LibraryExportsExactlyItsList) {
    QFile list(NARRAVOX_EXPORTS_LIST);
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    QStringList expected =
        QString::fromUtf8(list.readAll()).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    expected.sort();

    QProcess nm;
    nm.start("nm", {"-D", "--defined-only", NARRAVOX_LIBRARY});
    ASSERT_TRUE(nm.waitForFinished(60000));
    ASSERT_EQ(nm.exitCode(), 0) << nm.readAllStandardError().toStdString();
    QStringList actual;
    for (const QString& line : QString::fromUtf8(nm.readAllStandardOutput()).split('\n')) {
        const QStringList fields = line.split(' ', Qt::SkipEmptyParts);
        if (fields.size() == 3)
            actual << fields[2].section('@', 0, 0);
    }
    actual.sort();
    EXPECT_EQ(actual, expected);
}

} // namespace
