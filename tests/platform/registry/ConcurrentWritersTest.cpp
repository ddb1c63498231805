// Two processes writing at once must not lose each other's values: every write locks,
// reads the file afresh, changes it and replaces it.

#include "RegistryFixture.h"

#include <QFileInfo>
#include <QProcess>

namespace nv::reg::test {
namespace {

constexpr int kValuesPerWriter = 5000;
const QString kKey = QStringLiteral("Software\\Tessaline\\Concurrent");

// Run only as a child of ConcurrentWriters.LoseNothing, which passes the name prefix.
TEST(ConcurrentWriter, DISABLED_WriteValues) {
    const QString prefix = qEnvironmentVariable("NARRAVOX_TEST_WRITER");
    ASSERT_FALSE(prefix.isEmpty());
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, kKey, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    for (int i = 0; i < kValuesPerWriter; ++i) {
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

    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kKey, KEY_READ, &key), ERROR_SUCCESS);
    QStringList names;
    ASSERT_EQ(RegEnumValues(key, &names), ERROR_SUCCESS);
    EXPECT_EQ(names.size(), 2 * kValuesPerWriter);
    for (const QString& prefix : {QStringLiteral("a"), QStringLiteral("b")}) {
        for (int i = 0; i < kValuesPerWriter; ++i) {
            QString data;
            ASSERT_EQ(RegQueryValueEx(key, prefix + QString::number(i), nullptr, &data),
                      ERROR_SUCCESS)
                << (prefix + QString::number(i)).toStdString();
            ASSERT_EQ(data, QString::number(i));
        }
    }
    RegCloseKey(key);
}

} // namespace
} // namespace nv::reg::test
