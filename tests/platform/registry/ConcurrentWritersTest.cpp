// Two processes writing at once must not lose each other's values: every write locks,
// reads the file afresh, changes it and replaces it.

#include "RegistryFixture.h"
#include "SoakCounts.h"

#include <QFileInfo>
#include <QProcess>
#include <QSet>

#include <cstdio>

namespace nv::registry::test {
namespace {

// Values each writer sets: scripts/soak-store asks for 10 000; ctest keeps to fewer, as
// every write rewrites the whole growing file.
int valuesPerWriter() {
    return soakCount("NARRAVOX_SOAK_VALUES", 1500 / kSlowdown);
}
const QString kKey = QStringLiteral("Software\\Tessaline\\Concurrent");

// Run only as a child of ConcurrentWriters.LoseNothing, which passes the name prefix.
TEST(ConcurrentWriter, DISABLED_WriteValues) {
    const QString prefix = qEnvironmentVariable("NARRAVOX_TEST_WRITER");
    ASSERT_FALSE(prefix.isEmpty());
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, kKey, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    const int count = valuesPerWriter();
    for (int i = 0; i < count; ++i) {
        ASSERT_EQ(RegSetValueEx(key, prefix + QString::number(i), REG_SZ, QString::number(i)),
                  ERROR_SUCCESS);
    }
    RegCloseKey(key);
}

class ConcurrentWriters : public RegistryFixture {};

TEST_F(ConcurrentWriters, TwoProcessesLoseNothing) {
    // What is tested is the lock, not the disk: keep the file in memory where that exists,
    // so 10 000 fsyncs of a growing file do not make the test slow.
    QTemporaryDir memoryDir(QStringLiteral("/dev/shm/narravox-registry-XXXXXX"));
    if (memoryDir.isValid()) {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(memoryDir.path()));
    }
    std::vector<std::unique_ptr<QProcess>> writers;
    for (const QString& prefix : {QStringLiteral("a"), QStringLiteral("b")}) {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("NARRAVOX_TEST_WRITER"), prefix);
        process->setProcessEnvironment(env);
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        process->start(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath(),
                       {QStringLiteral("--gtest_also_run_disabled_tests"),
                        QStringLiteral("--gtest_filter=ConcurrentWriter.DISABLED_WriteValues")});
        writers.push_back(std::move(process));
    }
    for (auto& writer : writers) {
        ASSERT_TRUE(writer->waitForFinished(-1));
        EXPECT_EQ(writer->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(writer->exitCode(), 0);
    }

    // One export shows every value at once (a query per value would read the file 10 000
    // times over).
    QByteArray text;
    ASSERT_EQ(RegExportKey(HKEY_CURRENT_USER, kKey, &text), ERROR_SUCCESS);
    const QList<QByteArray> lines = text.split('\n');
    const QSet<QByteArray> values(lines.begin(), lines.end());
    const int count = valuesPerWriter();
    EXPECT_EQ(values.size(), 2 * count + 3); // and the header, key and empty lines
    for (const char* prefix : {"a", "b"}) {
        for (int i = 0; i < count; ++i) {
            const QByteArray line = QByteArray("\"") + prefix + QByteArray::number(i) + "\"=\"" +
                                    QByteArray::number(i) + "\"";
            ASSERT_TRUE(values.contains(line)) << line.constData();
        }
    }
    std::printf("soak: 2 writers x %d values, %lld kept\n", count, qlonglong(values.size() - 3));
}

} // namespace
} // namespace nv::registry::test
