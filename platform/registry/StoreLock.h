#pragma once
// The lock that writers of one store file take, an flock on "<store>.lock", held for the
// object's lifetime. A writer waits a bounded time for another: a program that was stopped
// while it held the lock (Ctrl+Z, a debugger) must not hang every setting change of every
// other program. The wait sleeps until the holder closes the lock file (inotify), no polling.

#include <QString>

#include <chrono>

namespace nv::registry {

class StoreLock {
public:
    explicit StoreLock(const QString& lockPath);
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    bool held() const { return m_fd >= 0; }
    // Why the lock is not held, when it is not.
    QString error() const { return m_error; }

    // How long a writer waits for another (5 s); tests shorten it.
    static std::chrono::milliseconds patience();
    static void setPatience(std::chrono::milliseconds patience);

private:
    bool waitForHolder(const QString& lockPath);

    int m_fd = -1;
    QString m_error;
};

} // namespace nv::registry
