#pragma once
// The engine enumerator the settings import and the options dialog use: a snapshot of
// the installed modes, numbered from 1, with one current mode for the range queries.
// Numbers out of range never fail: texts come back "", numbers 0, and selecting one
// leaves no current mode (so the range queries give 0).

#include "speech/EngineRegistry.h"
#include "speech/SpeechMode.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace nv::speech {

class SpeechEnumerator {
public:
    explicit SpeechEnumerator(const EngineRegistry& registry = EngineRegistry::system());

    std::int32_t count() const;
    void select(std::int32_t index);
    std::int32_t selected() const { return current_; }

    std::int32_t language(std::int32_t index) const; // Windows locale id
    QString modeId(std::int32_t index) const;        // GUID text, upper case, no braces
    QString productName(std::int32_t index) const;
    QString speaker(std::int32_t index) const;

    // Of the current mode.
    std::int32_t minPitch() const;
    std::int32_t maxPitch() const;
    std::int32_t minSpeed() const;
    std::int32_t maxSpeed() const;
    std::int32_t minVolume() const;
    std::int32_t maxVolume() const;

    const QList<SpeechMode>& modes() const { return modes_; }

private:
    const SpeechMode* at(std::int32_t index) const;
    // A field of the mode at a 1-based index, or an empty value past the ends.
    template <typename T> T fieldAt(std::int32_t index, T SpeechMode::*field) const {
        const SpeechMode* m = at(index);
        return m ? m->*field : T{};
    }

    QList<SpeechMode> modes_;
    std::int32_t current_ = 0;
};

} // namespace nv::speech
