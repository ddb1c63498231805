// A writer killed at any moment of a write leaves the store whole: every setting holds its
// old or its new value, the next write succeeds and no temporary file is left behind it.

#include "RegistryFixture.h"
#include "SoakCounts.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <random>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace nv::registry::test {
namespace {

const QString kKey = QStringLiteral("Software\\Tessaline\\Killed");
constexpr int kSettings = 8;
constexpr int kProgressFd = 3;

QString settingName(qint64 step) {
    return QStringLiteral("S%1").arg(step % kSettings);
}

// Run only as a child of KilledWriter.StoreStaysWhole: sets S(n % 8) = n for n = start,
// start + 1, ... until killed, telling the parent each n once it is written.
TEST(KilledWriterChild, DISABLED_WriteUntilKilled) {
    bool ok = false;
    qint64 step = qEnvironmentVariable("NARRAVOX_TEST_KILLED_START").toLongLong(&ok);
    ASSERT_TRUE(ok);
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, kKey, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    for (;; ++step) {
        ASSERT_EQ(RegSetValueEx(key, settingName(step), REG_SZ, QString::number(step)),
                  ERROR_SUCCESS);
        const QByteArray line = QByteArray::number(step) + '\n';
        ASSERT_EQ(::write(kProgressFd, line.constData(), size_t(line.size())), line.size());
    }
}

// The child's side: its pid and the read end of its progress pipe.
struct Writer {
    pid_t pid = -1;
    int progress = -1;
    QByteArray received;
};

Writer startWriter(qint64 start) {
    Writer writer;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        return writer;
    }
    qputenv("NARRAVOX_TEST_KILLED_START", QByteArray::number(start));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], kProgressFd);
    const QByteArray self = QFile::encodeName(QFileInfo("/proc/self/exe").canonicalFilePath());
    char arg1[] = "--gtest_also_run_disabled_tests";
    char arg2[] = "--gtest_filter=KilledWriterChild.DISABLED_WriteUntilKilled";
    char* argv[] = {const_cast<char*>(self.constData()), arg1, arg2, nullptr};
    // The child's gtest chatter would drown the parent's report.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&writer.pid, self.constData(), &actions, nullptr, argv, environ) != 0) {
        writer.pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    writer.progress = fds[0];
    return writer;
}

// Waits for progress until `deadline` (CLOCK_MONOTONIC) or the pipe closes; false when
// the pipe closed (the child ended by itself).
bool readProgress(Writer& writer, const timespec* deadline) {
    pollfd fd{writer.progress, POLLIN, 0};
    for (;;) {
        timespec wait{};
        if (deadline) {
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            const qint64 left =
                (deadline->tv_sec - now.tv_sec) * 1000000000LL + (deadline->tv_nsec - now.tv_nsec);
            if (left <= 0) {
                return true;
            }
            wait = {time_t(left / 1000000000LL), long(left % 1000000000LL)};
        }
        const int ready = ::ppoll(&fd, 1, deadline ? &wait : nullptr, nullptr);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return ready == 0;
        }
        char buffer[4096];
        const ssize_t n = ::read(writer.progress, buffer, sizeof buffer);
        if (n <= 0) {
            return false;
        }
        writer.received.append(buffer, n);
        if (!deadline) {
            return true; // the first report is all that was waited for
        }
    }
}

// The last step the child reported in full, or -1.
qint64 lastReported(const QByteArray& received, qint64 fallback) {
    const qsizetype end = received.lastIndexOf('\n');
    if (end < 0) {
        return fallback;
    }
    const qsizetype begin = received.lastIndexOf('\n', end - 1) + 1;
    return received.mid(begin, end - begin).toLongLong();
}

class KilledWriter : public RegistryFixture {};

TEST_F(KilledWriter, StoreStaysWhole) {
    // What is tested is the order of the steps of a write, not the disk: a file in memory
    // lets many more kills fall inside a write in the same time.
    QTemporaryDir memoryDir(QStringLiteral("/dev/shm/narravox-registry-XXXXXX"));
    if (memoryDir.isValid()) {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(memoryDir.path()));
    }
    const QDir storeDir = QFileInfo(userFile()).absoluteDir();
    const int kills = soakCount("NARRAVOX_SOAK_KILLS", 100 / kSlowdown);
    std::mt19937 random(20261212);
    // Up to a few writes' time after the child's first write, so kills land in every step.
    std::uniform_int_distribution<long> delayNs(0, 3000000);

    qint64 confirmed = -1; // the last step known to be written
    int tempLeft = 0;
    int unreported = 0;
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE(kill);
        Writer writer = startWriter(confirmed + 1);
        ASSERT_GT(writer.pid, 0);
        ASSERT_TRUE(readProgress(writer, nullptr)) << "the writer ended before its first write";
        timespec deadline{};
        clock_gettime(CLOCK_MONOTONIC, &deadline);
        deadline.tv_nsec += delayNs(random);
        deadline.tv_sec += deadline.tv_nsec / 1000000000L;
        deadline.tv_nsec %= 1000000000L;
        const bool running = readProgress(writer, &deadline);
        ::kill(writer.pid, SIGKILL);
        int status = 0;
        ::waitpid(writer.pid, &status, 0);
        ASSERT_TRUE(running && WIFSIGNALED(status)) << "the writer failed by itself";
        while (readProgress(writer, nullptr)) {
        }
        ::close(writer.progress);
        confirmed = lastReported(writer.received, confirmed);

        // Each setting holds the last step reported for it; the one step being written
        // when the kill came may hold its new value.
        const qint64 inFlight = confirmed + 1;
        for (int s = 0; s < kSettings; ++s) {
            qint64 last = confirmed - ((confirmed - s) % kSettings + kSettings) % kSettings;
            const QString old = last < 0 ? QStringLiteral("<error 2>") : QString::number(last);
            const QString found = get(HKEY_CURRENT_USER, kKey, QStringLiteral("S%1").arg(s));
            if (inFlight % kSettings == s && found == QString::number(inFlight)) {
                ++unreported;
                continue;
            }
            ASSERT_EQ(found, old) << "S" << s << " after step " << confirmed;
        }
        tempLeft += storeDir.exists(QStringLiteral("user.reg.tmp")) ? 1 : 0;
        ASSERT_EQ(put(kKey, QStringLiteral("Next"), QString::number(kill)), ERROR_SUCCESS);
        ASSERT_EQ(storeDir.entryList(QDir::Files | QDir::Hidden),
                  QStringList({"user.reg", "user.reg.lock"}));
    }
    std::printf("soak: %d kills, %lld writes, %d cut a write short (temp file left), %d after "
                "the rename; store whole every time\n",
                kills, confirmed + 1, tempLeft, unreported);
}

} // namespace
} // namespace nv::registry::test
