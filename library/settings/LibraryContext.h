#pragma once
// The library's state that exists once per thread using it (the component is
// apartment-threaded): the current language base, the read-out's stop flag and the
// results of the language and options dialogs. Objects hold none of it.

#include <QString>

#include <cstdint>
#include <memory>

namespace nv::agent {
class AgentBackend;
}
namespace nv::readout {
class frmAgent;
}

namespace nv::settings {

struct LibraryContext {
    LibraryContext();
    ~LibraryContext();

    std::int16_t languageBase = -1; // 1000 English, 2000 German, -1 none chosen
    bool stopFlag = false;
    int languageDialogResult = 0; // ClickButtons value, 0 while the dialog is open
    int optionsResult = 0;

    // The hidden Agent host, created on first use; its characters come from agentBackend
    // (the desktop one when null; tests put theirs here before first use).
    std::shared_ptr<readout::frmAgent>
        agentForm; // shared: its type is the read-out's, not known here
    std::shared_ptr<agent::AgentBackend> agentBackend;
    bool agentCleanupRegistered = false;
    // Why the last Agent call that failed did so.
    QString errorDescription;

    // The calling thread's context, created on first use.
    static LibraryContext& current();
};

} // namespace nv::settings
