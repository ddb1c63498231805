/*
 * Implements StopOnInterrupt with a self-pipe: the handler records the signal and writes its
 * number as one byte to a pipe. A QSocketNotifier on the read end then runs stop_ once on the Qt
 * thread. The pipe and the caught flag are file-scope, so every instance shares them.
 */
#include "StopOnInterrupt.h"

#include <iterator>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int stoppingSignals[] = {SIGINT, SIGTERM, SIGHUP};

int pipeFds[2] = {-1, -1};
volatile std::sig_atomic_t caught = 0;

void onSignal(int signal) {
    // A second signal before the process ends exits at once with the shell's status, e.g. 130 for
    // a second SIGINT.
    if (caught != 0)
        _exit(128 + signal);
    caught = signal;
    const char byte = char(signal);
    [[maybe_unused]] const auto written = ::write(pipeFds[1], &byte, 1);
}

} // namespace

StopOnInterrupt::StopOnInterrupt(std::function<void()> stop) : stop_(std::move(stop)) {
    // Without a pipe no handler is installed, and the destructor does nothing because notifier_
    // stays empty.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return;
    caught = 0;
    notifier_ = std::make_unique<QSocketNotifier>(pipeFds[0], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        // Only the first byte acts; later ones are read and ignored because signal_ is already
        // set.
        if (::read(pipeFds[0], &byte, 1) != 1 || signal_ != 0)
            return;
        signal_ = static_cast<unsigned char>(byte);
        if (stop_)
            stop_();
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < std::size(stoppingSignals); ++i) {
        // Each previous action is saved so that the destructor can restore it.
        sigaction(stoppingSignals[i], nullptr, &previous_[i]);
        // Started with the signal ignored (nohup): the caller wants us to go on.
        if (previous_[i].sa_handler != SIG_IGN)
            sigaction(stoppingSignals[i], &action, nullptr);
    }
}

StopOnInterrupt::~StopOnInterrupt() {
    if (!notifier_)
        return;
    for (size_t i = 0; i < std::size(stoppingSignals); ++i)
        sigaction(stoppingSignals[i], &previous_[i], nullptr);
    notifier_.reset();
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    pipeFds[0] = pipeFds[1] = -1;
}
