/*
 * Holds the process's engines, loaded lazily from NARRAVOX_SPEECH under one mutex, and answers
 * mode lookups. A lookup first searches the modes the engines already know, and waits on
 * background listings (up to listingLimit) only when that fails. chooseMode, resolveMode and
 * defaultMode build on findMode and knownModes, and engineFor maps a chosen mode back to the
 * engine that listed it.
 */
#include "speech/EngineRegistry.h"

#include "diagnostics/Environment.h"
#include "speech/EngineFactory.h"

#include <QtGlobal>

#include <algorithm>

namespace nv::speech {

EngineRegistry& EngineRegistry::system() {
    // The engines wrap process-wide libraries, so one set per process is what exists; this
    // library is shared, so the program and the component it loads both find this one.
    static EngineRegistry registry;
    return registry;
}

// An explicit list counts as loaded, so ensureLoaded never replaces it from the environment.
EngineRegistry::EngineRegistry(std::vector<std::shared_ptr<SpeechEngine>> engines)
    : loaded_(true), engines_(std::move(engines)) {}

std::vector<std::shared_ptr<SpeechEngine>> EngineRegistry::enginesFromList(QStringView list) {
    return createEngines(list);
}

void EngineRegistry::setEngines(std::vector<std::shared_ptr<SpeechEngine>> engines) {
    std::lock_guard lock(mutex_);
    engines_ = std::move(engines);
    loaded_ = true;
}

// The next engines() call reads NARRAVOX_SPEECH again and creates new engines.
void EngineRegistry::resetFromEnvironment() {
    std::lock_guard lock(mutex_);
    engines_.clear();
    loaded_ = false;
}

// The caller must hold mutex_, as engines() does. An unset variable means the default list; one
// set but empty gives no engines.
void EngineRegistry::ensureLoaded() const {
    if (loaded_)
        return;
    const QString list = diagnostics::trustedVariableIsSet("NARRAVOX_SPEECH")
                             ? diagnostics::trustedVariableText("NARRAVOX_SPEECH")
                             : QStringLiteral("espeak,flite,speechd");
    engines_ = createEngines(list);
    loaded_ = true;
}

std::vector<std::shared_ptr<SpeechEngine>> EngineRegistry::engines() const {
    std::lock_guard lock(mutex_);
    ensureLoaded();
    // Returns a copy, so callers walk the engines and wait on them without holding the lock.
    return engines_;
}

QList<SpeechMode> EngineRegistry::knownModes() const {
    QList<SpeechMode> all;
    for (const auto& engine : engines())
        all += engine->modes();
    return all;
}

void EngineRegistry::awaitListings() const {
    // One deadline for all engines: together they wait at most listingLimit, not that long each.
    const auto deadline = std::chrono::steady_clock::now() + listingLimit;
    for (const auto& engine : engines())
        engine->awaitModes(deadline);
}

QList<SpeechMode> EngineRegistry::modes() const {
    awaitListings();
    return knownModes();
}

std::optional<SpeechMode> EngineRegistry::findKnown(const QUuid& id) const {
    for (const auto& engine : engines()) {
        for (const SpeechMode& m : engine->modes()) {
            if (m.modeId == id)
                return m;
        }
    }
    return std::nullopt;
}

std::optional<SpeechMode> EngineRegistry::findMode(QStringView modeId) const {
    const QUuid id = parseModeId(modeId);
    // An id that does not parse matches nothing and is never waited for.
    if (id.isNull())
        return std::nullopt;
    // An installed voice is found without waiting; only an unknown id waits for listings and is
    // then searched again.
    if (auto found = findKnown(id))
        return found;
    awaitListings();
    return findKnown(id);
}

std::optional<SpeechMode>
EngineRegistry::chooseMode(std::initializer_list<QStringView> wanted) const {
    for (QStringView modeId : wanted) {
        if (auto found = findMode(modeId))
            return found;
    }
    return defaultMode();
}

std::optional<SpeechMode> EngineRegistry::resolveMode(QStringView modeId) const {
    return chooseMode({modeId});
}

std::optional<SpeechMode> EngineRegistry::defaultMode() const {
    // The default comes from the modes at hand; only with none does a listing count.
    QList<SpeechMode> all = knownModes();
    // Waiting happens only when no engine knows any mode yet.
    if (all.isEmpty())
        all = modes();
    if (all.isEmpty())
        return std::nullopt;
    // Exactly 1033 wins first. Otherwise the low ten bits decide: 2057 (0x809) & 0x3ff gives 0x09
    // and counts as English.
    constexpr std::int32_t usEnglish = 1033;
    const auto us = std::find_if(all.begin(), all.end(),
                                 [](const SpeechMode& m) { return m.languageId == usEnglish; });
    if (us != all.end())
        return *us;
    const auto english = std::find_if(all.begin(), all.end(), [](const SpeechMode& m) {
        return (m.languageId & 0x3ff) == 0x09; // the primary language English
    });
    // With no English mode, the first mode in engine order is used.
    return english != all.end() ? *english : all.front();
}

std::shared_ptr<SpeechEngine> EngineRegistry::engineFor(const SpeechMode& mode) const {
    // By id, not by key: two engines of one kind (two fake descriptions) may both be here.
    for (const auto& engine : engines()) {
        for (const SpeechMode& m : engine->modes()) {
            if (m.modeId == mode.modeId)
                return engine;
        }
    }
    return nullptr;
}

std::optional<SpeechMode> EngineRegistry::lastSpoken() const {
    std::lock_guard lock(mutex_);
    return lastSpoken_;
}

// Locked, as lastSpoken() is, because speaking threads and callers may use it at once.
void EngineRegistry::noteSpoken(const SpeechMode& mode) {
    std::lock_guard lock(mutex_);
    lastSpoken_ = mode;
}

void EngineRegistry::prepare(QStringView modeId) const {
    const std::optional<SpeechMode> mode = findMode(modeId);
    // Nothing happens when the id is unknown or no engine lists the mode.
    if (const auto engine = mode ? engineFor(*mode) : nullptr)
        engine->prepare(*mode);
}

} // namespace nv::speech
