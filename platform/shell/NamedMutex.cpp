#include "shell/NamedMutex.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <mutex>

namespace nv::shell {

namespace {

QString runtimeDir() {
    QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (dir.isEmpty())
        dir = QDir::tempPath() + QStringLiteral("/narravox-") + QString::number(getuid());
    return dir + QStringLiteral("/narravox");
}

// A mutex name may hold characters a file name cannot.
QString fileNameFor(const QString& name) {
    QString safe = name;
    for (QChar& c : safe)
        if (c == u'/' || c == u'\\' || c == u'\0')
            c = u'_';
    return safe + QStringLiteral(".lock");
}

// Descriptors of the mutexes this process holds; they stay open until it ends, as the
// handles of the original would. Process-wide on purpose: a mutex belongs to the process.
struct HeldMutexes {
    std::mutex lock;
    QHash<QString, int> fds;
};

HeldMutexes& held() {
    static auto* h = new HeldMutexes; // never destroyed: the locks outlive static teardown
    return *h;
}

int openLockFile(const QString& path) {
    return ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
}

} // namespace

QString namedMutexPath(const QString& name) {
    return runtimeDir() + u'/' + fileNameFor(name);
}

bool CreateNamedMutex(const QString& name) {
    HeldMutexes& h = held();
    std::lock_guard guard(h.lock);
    if (h.fds.contains(name))
        return true;
    if (!QDir().mkpath(runtimeDir()))
        return false;
    const int fd = openLockFile(namedMutexPath(name));
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_SH) != 0) {
        ::close(fd);
        return false;
    }
    h.fds.insert(name, fd);
    return true;
}

bool IsNamedMutexHeld(const QString& name) {
    const QString path = namedMutexPath(name);
    if (!QFile::exists(path))
        return false;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // An exclusive lock is refused while anyone, this process included, holds it shared.
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return !free;
}

} // namespace nv::shell
