#pragma once
// Turns Ctrl+C (SIGINT) into a call on the Qt thread: the signal handler only writes to a
// pipe, and a socket notifier runs the action from the event loop (also inside the nested
// loop of a running read-out).

#include <QObject>
#include <QSocketNotifier>

#include <functional>
#include <memory>

class StopOnInterrupt : public QObject {
    Q_OBJECT
public:
    // The first Ctrl+C runs stop; a second one ends the process at once.
    explicit StopOnInterrupt(std::function<void()> stop);
    ~StopOnInterrupt() override;

    bool interrupted() const { return interrupted_; }

private:
    std::function<void()> stop_;
    bool interrupted_ = false;
    std::unique_ptr<QSocketNotifier> notifier_;
};
