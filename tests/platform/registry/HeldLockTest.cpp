// Another writer holds the store's lock: a stopped one must not hang this writer for ever,
// and one that finishes lets this writer go on at once.

#include "RegistryFixture.h"

#include "registry/StoreLock.h"

#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace nv::registry::test {
namespace {

using namespace std::chrono_literals;

const QString kKey = QStringLiteral("Software\\Tessaline\\Held");

class HeldLock : public RegistryFixture {
protected:
    void SetUp() override {
        RegistryFixture::SetUp();
        ASSERT_EQ(put(kKey, "Before", "1"), ERROR_SUCCESS);
        // A lock of its own open file, as another process's would be.
        m_holder = ::open(QFile::encodeName(userFile() + ".lock").constData(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(m_holder, 0);
        ASSERT_EQ(::flock(m_holder, LOCK_EX), 0);
    }
    void TearDown() override {
        releaseHolder();
        StoreLock::setPatience(5000ms);
    }
    void releaseHolder() {
        if (m_holder >= 0)
            ::close(m_holder);
        m_holder = -1;
    }

    int m_holder = -1;
};

TEST_F(HeldLock, AWriterThatNeverLetsGoFailsTheChangeAfterTheWait) {
    StoreLock::setPatience(300ms);
    const QByteArray before = readFile(userFile());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(put(kKey, "After", "2"), ERROR_WRITE_FAULT);
    // It waited (a timer may end a little early: the wait is counted in whole milliseconds).
    EXPECT_GE(std::chrono::steady_clock::now() - start, 250ms);
    EXPECT_EQ(readFile(userFile()), before) << "nothing written without the lock";

    const StoreLock lock(userFile() + ".lock");
    EXPECT_FALSE(lock.held());
    EXPECT_TRUE(lock.error().contains("more than 0.3 s")) << lock.error().toStdString();
}

TEST_F(HeldLock, AWriterThatFinishesLetsTheNextGoOn) {
    StoreLock::setPatience(60s);
    std::thread finishing([this] {
        std::this_thread::sleep_for(200ms); // the other writer's work
        releaseHolder();
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(put(kKey, "After", "2"), ERROR_SUCCESS);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 30s) << "woken by the release";
    finishing.join();
    EXPECT_EQ(get(HKEY_CURRENT_USER, kKey, "After"), "2");
}

} // namespace
} // namespace nv::registry::test
