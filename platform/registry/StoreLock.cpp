#include "registry/StoreLock.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace nv::registry {

namespace {

std::atomic<long long> patienceMs{5000};

QString errnoText() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// True when taken; false with errno EWOULDBLOCK when another holds it.
bool tryLock(int fd) {
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    return rc == 0;
}

} // namespace

std::chrono::milliseconds StoreLock::patience() {
    return std::chrono::milliseconds(patienceMs.load());
}

void StoreLock::setPatience(std::chrono::milliseconds patience) {
    patienceMs = patience.count();
}

StoreLock::StoreLock(const QString& lockPath) {
    m_fd = ::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd < 0) {
        m_error = errnoText();
        return;
    }
    if (tryLock(m_fd))
        return;
    const bool busy = errno == EWOULDBLOCK;
    m_error = errnoText();
    if (!busy || !waitForHolder(lockPath)) {
        ::close(m_fd);
        m_fd = -1;
    }
}

StoreLock::~StoreLock() {
    if (m_fd >= 0)
        ::close(m_fd);
}

bool StoreLock::waitForHolder(const QString& lockPath) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + patience();
    // Every writer closes the lock file when done (a killed one too), so a close is the
    // moment to try again. The watch is set before the next try, so no close is missed.
    const int watcher = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (watcher < 0 || ::inotify_add_watch(watcher, QFile::encodeName(lockPath).constData(),
                                           IN_CLOSE_WRITE | IN_CLOSE_NOWRITE) < 0) {
        // No watch to be had (the user's inotify limit): wait as long as it takes rather
        // than lose the change.
        if (watcher >= 0)
            ::close(watcher);
        int rc;
        do {
            rc = ::flock(m_fd, LOCK_EX);
        } while (rc != 0 && errno == EINTR);
        m_error = rc == 0 ? QString() : errnoText();
        return rc == 0;
    }
    bool taken = false;
    while (!(taken = tryLock(m_fd)) && errno == EWOULDBLOCK) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            break;
        pollfd event{watcher, POLLIN, 0};
        if (::poll(&event, 1, int(left.count())) > 0) {
            alignas(inotify_event) char drained[4096];
            while (::read(watcher, drained, sizeof drained) > 0) {
            }
        }
    }
    ::close(watcher);
    if (!taken) {
        m_error = QStringLiteral("another program has held it for more than %1 s (is one "
                                 "stopped?); the change was not saved")
                      .arg(double(patience().count()) / 1000.0);
    }
    return taken;
}

} // namespace nv::registry
