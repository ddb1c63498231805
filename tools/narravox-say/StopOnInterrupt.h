#pragma once
// Turns Ctrl+C (SIGINT), SIGTERM and SIGHUP (a closed terminal) into a call on the Qt
// thread: the signal handler only writes to a pipe, and a socket notifier runs the action
// from the event loop (also inside the nested loop of a running read-out). Each of them
// stops cleanly: an export removes its partial file as on Ctrl+C.

#include <QObject>
#include <QSocketNotifier>

#include <csignal>
#include <functional>
#include <memory>

class StopOnInterrupt : public QObject {
    Q_OBJECT
public:
    // The first signal runs stop; a second one ends the process at once.
    explicit StopOnInterrupt(std::function<void()> stop);
    ~StopOnInterrupt() override;

    bool interrupted() const { return signal_ != 0; }
    // The shell's status for the signal that stopped us: 130 for Ctrl+C, 143 for SIGTERM.
    int exitStatus() const { return 128 + signal_; }

private:
    std::function<void()> stop_;
    int signal_ = 0;
    std::unique_ptr<QSocketNotifier> notifier_;
    struct sigaction previous_[3] = {};
};
