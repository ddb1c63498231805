#pragma once
// The speech engines of this process, in a fixed order, and the lookup of a mode by id.
//
// NARRAVOX_SPEECH chooses the engines (comma-separated, in order): "espeak", "flite",
// "speechd" (Speech Dispatcher), "fake:<file>" (modes described in a JSON file, see
// FakeEngine.h), or "none". Unset means "espeak,flite,speechd". An entry that cannot be
// used is reported on stderr and left out; no engines at all is a valid state (zero modes).
//
// Some engines list their modes in the background (a server's voices): the complete
// list (modes()) waits for them up to a time limit; a lookup by id waits only when the
// id is not among the modes known already, so a voice in process costs no waiting.
//
// system() is the one registry of the process: this layer is a shared library, so the
// component a program loads uses the program's registry, engines and locks. Tests inside
// the process may replace the engines with setEngines().

#include "speech/SpeechEngine.h"
#include "speech/SpeechMode.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <QUuid>

#include <chrono>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace nv::speech {

class EngineRegistry {
public:
    // The process's engines, created from NARRAVOX_SPEECH on first use.
    static EngineRegistry& system();

    EngineRegistry() = default;
    explicit EngineRegistry(std::vector<std::shared_ptr<SpeechEngine>> engines);

    // Engines from a NARRAVOX_SPEECH style list.
    static std::vector<std::shared_ptr<SpeechEngine>> enginesFromList(QStringView list);

    void setEngines(std::vector<std::shared_ptr<SpeechEngine>> engines);
    // Back to what NARRAVOX_SPEECH says (engines are created again on next use).
    void resetFromEnvironment();

    std::vector<std::shared_ptr<SpeechEngine>> engines() const;
    // Every mode of every engine: engines in order, each engine's modes in its order.
    QList<SpeechMode> modes() const;
    // How long modes() and an unknown id's lookup wait for engines still listing.
    static constexpr std::chrono::seconds listingLimit{30};

    // The mode with this id ("{guid}" or "guid", any case); nullopt when none has it.
    std::optional<SpeechMode> findMode(QStringView modeId) const;
    // The voice choice, the same for every program and the component: the first of the
    // wanted ids that is installed (the caller's, then for instance a character's own),
    // else defaultMode(). An empty or unknown id is passed over.
    std::optional<SpeechMode> chooseMode(std::initializer_list<QStringView> wanted) const;
    // chooseMode({modeId}).
    std::optional<SpeechMode> resolveMode(QStringView modeId) const;
    // The voice that speaks when none is chosen, for every program alike: the first US
    // English mode, else the first English one, else the first mode; nullopt without modes.
    std::optional<SpeechMode> defaultMode() const;
    std::shared_ptr<SpeechEngine> engineFor(const SpeechMode& mode) const;
    // Loads the engines and gets the one of modeId (when installed) ready to speak, so the
    // first utterance starts sooner. For a thread of its own while other work goes on.
    void prepare(QStringView modeId) const;

    // The mode the last text of this process was spoken with (SpeechChannel notes it), so
    // a program can say which voice it heard without choosing one again; nullopt before.
    std::optional<SpeechMode> lastSpoken() const;
    void noteSpoken(const SpeechMode& mode);

private:
    void ensureLoaded() const;
    // The modes known now, without waiting for listings under way.
    QList<SpeechMode> knownModes() const;
    std::optional<SpeechMode> findKnown(const QUuid& id) const;
    void awaitListings() const;

    mutable std::mutex mutex_;
    mutable bool loaded_ = false;
    mutable std::vector<std::shared_ptr<SpeechEngine>> engines_;
    std::optional<SpeechMode> lastSpoken_;
};

} // namespace nv::speech
