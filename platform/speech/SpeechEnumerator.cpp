/*
 * Copies the registry's modes once at construction, so later registry changes do not show. Indexes
 * are 1-based, and every accessor goes through at(), which turns out-of-range numbers into null.
 * The range queries read the mode picked by select(), with 0 meaning none.
 */
#include "speech/SpeechEnumerator.h"

namespace nv::speech {

SpeechEnumerator::SpeechEnumerator(const EngineRegistry& registry) : modes_(registry.modes()) {}

std::int32_t SpeechEnumerator::count() const {
    return static_cast<std::int32_t>(modes_.size());
}

const SpeechMode* SpeechEnumerator::at(std::int32_t index) const {
    // With 3 modes, indexes 1..3 map to modes_[0..2]; 0 and 4 give null.
    if (index < 1 || index > count())
        return nullptr;
    return &modes_.at(index - 1);
}

void SpeechEnumerator::select(std::int32_t index) {
    // An invalid index clears the selection to 0 rather than keeping the old one, so the range
    // queries then return 0.
    current_ = at(index) ? index : 0;
}

std::int32_t SpeechEnumerator::language(std::int32_t index) const {
    return fieldAt(index, &SpeechMode::languageId);
}

QString SpeechEnumerator::modeId(std::int32_t index) const {
    const SpeechMode* m = at(index);
    // Not through fieldAt, because the id text is computed rather than a stored field.
    return m ? m->modeIdText() : QString();
}

QString SpeechEnumerator::productName(std::int32_t index) const {
    return fieldAt(index, &SpeechMode::productName);
}

QString SpeechEnumerator::speaker(std::int32_t index) const {
    return fieldAt(index, &SpeechMode::speaker);
}

std::int32_t SpeechEnumerator::minPitch() const {
    return fieldAt(current_, &SpeechMode::minPitch);
}
std::int32_t SpeechEnumerator::maxPitch() const {
    return fieldAt(current_, &SpeechMode::maxPitch);
}
std::int32_t SpeechEnumerator::minSpeed() const {
    return fieldAt(current_, &SpeechMode::minSpeed);
}
std::int32_t SpeechEnumerator::maxSpeed() const {
    return fieldAt(current_, &SpeechMode::maxSpeed);
}
std::int32_t SpeechEnumerator::minVolume() const {
    return fieldAt(current_, &SpeechMode::minVolume);
}
std::int32_t SpeechEnumerator::maxVolume() const {
    return fieldAt(current_, &SpeechMode::maxVolume);
}

} // namespace nv::speech
