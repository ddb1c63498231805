#pragma once
// The parent's handle on one worker process: started with a socket as its fd 3, given
// jobs one at a time. Every wait is a blocking read on the socket: a worker that dies
// ends it at once (end of stream), and the reason comes from its exit status.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <sys/types.h>

namespace nv::synthworker {

class WorkerProcess {
public:
    WorkerProcess() = default;
    ~WorkerProcess();
    WorkerProcess(const WorkerProcess&) = delete;
    WorkerProcess& operator=(const WorkerProcess&) = delete;

    // Starts the program and reads the sample rate it speaks at. False with the reason.
    bool start(const QString& program, const QString& engineKey, const QString& modeId, int* rate,
               QString* error);
    // The samples of the lines; false with the reason (the worker died or failed).
    bool run(const QStringList& lines, QByteArray* pcm, QString* error);
    // From any thread: ends the worker, so a run under way returns at once.
    void abort();

private:
    QString whyGone();
    void reap();

    pid_t pid_ = -1;
    int fd_ = -1;
    bool reaped_ = false;
    int status_ = 0;
};

} // namespace nv::synthworker
