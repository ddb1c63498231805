#include "shell/NamedMutex.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <utility>

namespace nv::shell {

namespace {

// The folder above ours: the user's runtime folder, or a per-user folder in the shared
// temporary folder, where anybody may have created it first.
QString baseDir(bool* shared) {
    const QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    *shared = dir.isEmpty();
    if (*shared)
        return QDir::tempPath() + QStringLiteral("/narravox-") + QString::number(geteuid());
    return dir;
}

QString runtimeDir() {
    bool shared = false;
    return baseDir(&shared) + QStringLiteral("/narravox");
}

// A mutex name may hold characters a file name cannot.
QString fileNameFor(const QString& name) {
    QString safe = name;
    for (QChar& c : safe)
        if (c == u'/' || c == u'\\' || c == u'\0')
            c = u'_';
    return safe + QStringLiteral(".lock");
}

QString errnoText() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// Opens the folder `name` in `parent` (made 0700 when missing) and makes sure it is ours
// and closed to others. Another user who made it first could otherwise watch or hold our
// locks, and a symbolic link could send our files anywhere.
int openPrivateFolder(int parent, const QString& path, QString* error) {
    const QByteArray name = QFile::encodeName(QFileInfo(path).fileName());
    if (::mkdirat(parent, name.constData(), 0700) != 0 && errno != EEXIST) {
        *error = QStringLiteral("%1: cannot be created: %2").arg(path, errnoText());
        return -1;
    }
    Fd fd(::openat(parent, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0) {
        *error = QStringLiteral("%1: not a folder of ours (%2)").arg(path, errnoText());
        return -1;
    }
    if (st.st_uid != geteuid()) {
        *error = QStringLiteral("%1: belongs to another user").arg(path);
        return -1;
    }
    // Ours but open to others (an older version made it so): close it.
    if ((st.st_mode & 077) != 0 && ::fchmod(fd.get(), 0700) != 0) {
        *error = QStringLiteral("%1: cannot be made private: %2").arg(path, errnoText());
        return -1;
    }
    return fd.release();
}

// Opens a folder as it is, following links: one we did not make and do not own.
int openFolder(const QString& path, QString* error) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        *error = QStringLiteral("%1: %2").arg(path, errnoText());
    return fd;
}

// The descriptor of our runtime folder, checked at every level we may have made.
int openRuntimeDir(QString* error) {
    bool shared = false;
    const QString base = baseDir(&shared);
    if (!shared && !QDir().mkpath(base)) { // the session's, or a test's, own folder
        *error = QStringLiteral("%1: cannot be created").arg(base);
        return -1;
    }
    const Fd above(openFolder(shared ? QFileInfo(base).path() : base, error));
    if (above.get() < 0)
        return -1;
    const Fd baseFd(shared ? openPrivateFolder(above.get(), base, error) : ::dup(above.get()));
    if (baseFd.get() < 0)
        return -1;
    return openPrivateFolder(baseFd.get(), base + QStringLiteral("/narravox"), error);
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

int openLockFile(const QString& name, QString* error) {
    const Fd dir(openRuntimeDir(error));
    if (dir.get() < 0)
        return -1;
    const QString path = namedMutexPath(name);
    const QByteArray file = QFile::encodeName(fileNameFor(name));
    Fd fd(::openat(dir.get(), file.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0) {
        *error = QStringLiteral("%1: cannot be opened: %2").arg(path, errnoText());
        return -1;
    }
    if (!S_ISREG(st.st_mode) || st.st_uid != geteuid()) {
        *error = QStringLiteral("%1: not a lock file of ours").arg(path);
        return -1;
    }
    return fd.release();
}

} // namespace

QString namedMutexPath(const QString& name) {
    return runtimeDir() + u'/' + fileNameFor(name);
}

bool CreateNamedMutex(const QString& name, QString* error) {
    QString ignored;
    QString& why = error ? *error : ignored;
    HeldMutexes& h = held();
    std::lock_guard guard(h.lock);
    if (h.fds.contains(name))
        return true;
    Fd fd(openLockFile(name, &why));
    if (fd.get() < 0)
        return false;
    // Never waits: the mutex only tells others that we run, and a process holding the
    // file exclusively must not be able to stop us from starting.
    if (::flock(fd.get(), LOCK_SH | LOCK_NB) != 0) {
        why = QStringLiteral("%1: held exclusively by another process").arg(namedMutexPath(name));
        return false;
    }
    h.fds.insert(name, fd.release());
    return true;
}

bool IsNamedMutexHeld(const QString& name) {
    const QString path = namedMutexPath(name);
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    // An exclusive lock is refused while anyone, this process included, holds it shared.
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return !free;
}

} // namespace nv::shell
