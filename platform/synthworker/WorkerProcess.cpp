/*
 * Starts a synthesis worker with posix_spawn, hands it one end of a Unix socket pair as its fd 3,
 * and then deals with it only through that socket: start reads the sample rate, and run sends one
 * job and blocks until the whole answer is in. When a read or write fails, whyGone shuts the
 * socket, makes sure the worker ends, reaps it and turns its wait status into the reason. abort
 * only kills and shuts down, so it can come from another thread, while reap collects the status at
 * most once, guarded by reaped_.
 */
#include "synthworker/WorkerProcess.h"

#include "synthworker/SynthJob.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace nv::synthworker {

WorkerProcess::~WorkerProcess() {
    if (fd_ >= 0)
        ::close(fd_); // the worker sees the end of its jobs and leaves
    reap();
}

bool WorkerProcess::start(const QString& program, const QString& engineKey, const QString& modeId,
                          int* rate, QString* error) {
    // Both ends are close-on-exec, so neither leaks into other programs this process runs; the
    // worker gets its end only through the dup2 action below.
    int sockets[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // argv points into these byte arrays, so they must outlive the posix_spawn call.
    const QByteArray path = QFile::encodeName(program);
    const QByteArray engine = engineKey.toUtf8();
    const QByteArray mode = modeId.toUtf8();
    std::vector<char*> argv{const_cast<char*>(path.constData()),   const_cast<char*>("--engine"),
                            const_cast<char*>(engine.constData()), const_cast<char*>("--voice"),
                            const_cast<char*>(mode.constData()),   nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // dup2 clears close-on-exec on the copy: the worker gets its end as fd 3 only.
    posix_spawn_file_actions_adddup2(&actions, sockets[1], 3);
    // posix_spawn returns an error number instead of setting errno, hence strerror(spawned) below.
    const int spawned =
        ::posix_spawn(&pid_, path.constData(), &actions, nullptr, argv.data(), environ);
    // The parent then closes its copy of the worker's end: left open, it would stop the parent's
    // reads from seeing end of stream when the worker dies.
    posix_spawn_file_actions_destroy(&actions);
    ::close(sockets[1]);
    if (spawned != 0) {
        ::close(sockets[0]);
        // pid_ goes back to -1 so abort, reap and whyGone never touch a process that was not
        // started.
        pid_ = -1;
        *error = QStringLiteral("cannot start %1: %2")
                     .arg(program, QString::fromLocal8Bit(std::strerror(spawned)));
        return false;
    }
    fd_ = sockets[0];
    // A worker that cannot load its voice ends before sending the rate, and whyGone reports how.
    // The rate is capped at 2^30 so the int cannot go negative: 3,000,000,000 becomes
    // 1,073,741,824.
    quint32 spoken = 0;
    if (!receiveAll(fd_, &spoken, sizeof spoken)) {
        *error = whyGone();
        return false;
    }
    *rate = int(std::min<quint32>(spoken, 1u << 30));
    return true;
}

bool WorkerProcess::run(const QStringList& lines, QByteArray* pcm, QString* error) {
    if (fd_ < 0) {
        *error = QStringLiteral("the worker is not running");
        return false;
    }
    bool done = false;
    // When neither call gave a reason, the worker's end of the stream is explained by its exit
    // status.
    if (!sendJob(fd_, lines) || !receiveAnswer(fd_, &done, pcm, error)) {
        if (error->isEmpty())
            *error = whyGone();
        return false;
    }
    // Not done means a failed frame: *pcm holds the worker's reason as UTF-8, not samples.
    if (!done) {
        *error = QString::fromUtf8(*pcm);
        pcm->clear();
        return false;
    }
    return true;
}

void WorkerProcess::abort() {
    // Once reaped, the pid may belong to some other process, so it is not signalled.
    if (pid_ > 0 && !reaped_)
        ::kill(pid_, SIGKILL);
    // shutdown instead of close keeps the descriptor number valid for a thread still reading it,
    // which then sees end of stream.
    if (fd_ >= 0)
        ::shutdown(fd_, SHUT_RDWR); // wakes a read under way
}

// The wait is retried on EINTR; status_ then holds how the worker ended and reaped_ prevents a
// second wait.
void WorkerProcess::reap() {
    if (pid_ <= 0 || reaped_)
        return;
    // The socket is closed or the worker killed: it ends now, this wait is short.
    while (::waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
    }
    reaped_ = true;
}

QString WorkerProcess::whyGone() {
    if (fd_ >= 0)
        ::shutdown(fd_, SHUT_RDWR);
    // A worker that stopped talking ends soon after; make sure it does.
    if (pid_ > 0 && !reaped_) {
        // WNOHANG gives 0 while the worker still runs; it is then killed so the blocking wait in
        // reap returns.
        if (::waitpid(pid_, &status_, WNOHANG) == 0)
            ::kill(pid_, SIGKILL);
        reap();
    }
    // A worker killed by abort or by whyGone itself reports SIGKILL here.
    if (WIFSIGNALED(status_))
        return QStringLiteral("the synthesis worker (process %1) was killed by signal %2 (%3)")
            .arg(pid_)
            .arg(WTERMSIG(status_))
            .arg(QString::fromLocal8Bit(strsignal(WTERMSIG(status_))));
    if (WIFEXITED(status_))
        return QStringLiteral("the synthesis worker (process %1) ended with status %2")
            .arg(pid_)
            .arg(WEXITSTATUS(status_));
    return QStringLiteral("the synthesis worker (process %1) stopped answering").arg(pid_);
}

} // namespace nv::synthworker
