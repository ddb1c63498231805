#pragma once
// Held while the library runs an event loop of its own (a dialog, a read-out): a window of
// ours that closes meanwhile may be the host's last one, and must not end the host's event
// loop and with it every loop nested in it.

#include <QCoreApplication>
#include <QEventLoopLocker>

#include <optional>

namespace nv::ui {

class HostLoopGuard {
public:
    HostLoopGuard() {
        if (QCoreApplication::instance())
            lock_.emplace();
    }

private:
    std::optional<QEventLoopLocker> lock_;
};

} // namespace nv::ui
