#include "speech/SpeechEnumerator.h"

namespace nv::speech {

SpeechEnumerator::SpeechEnumerator(const EngineRegistry& registry) : modes_(registry.modes()) {}

std::int32_t SpeechEnumerator::count() const {
    return static_cast<std::int32_t>(modes_.size());
}

const SpeechMode* SpeechEnumerator::at(std::int32_t index) const {
    if (index < 1 || index > count())
        return nullptr;
    return &modes_.at(index - 1);
}

void SpeechEnumerator::select(std::int32_t index) {
    current_ = at(index) ? index : 0;
}

std::int32_t SpeechEnumerator::language(std::int32_t index) const {
    const SpeechMode* m = at(index);
    return m ? m->languageId : 0;
}

QString SpeechEnumerator::modeId(std::int32_t index) const {
    const SpeechMode* m = at(index);
    return m ? m->modeIdText() : QString();
}

QString SpeechEnumerator::productName(std::int32_t index) const {
    const SpeechMode* m = at(index);
    return m ? m->productName : QString();
}

QString SpeechEnumerator::speaker(std::int32_t index) const {
    const SpeechMode* m = at(index);
    return m ? m->speaker : QString();
}

std::int32_t SpeechEnumerator::currentField(std::int32_t SpeechMode::*field) const {
    const SpeechMode* m = at(current_);
    return m ? m->*field : 0;
}

std::int32_t SpeechEnumerator::minPitch() const {
    return currentField(&SpeechMode::minPitch);
}
std::int32_t SpeechEnumerator::maxPitch() const {
    return currentField(&SpeechMode::maxPitch);
}
std::int32_t SpeechEnumerator::minSpeed() const {
    return currentField(&SpeechMode::minSpeed);
}
std::int32_t SpeechEnumerator::maxSpeed() const {
    return currentField(&SpeechMode::maxSpeed);
}
std::int32_t SpeechEnumerator::minVolume() const {
    return currentField(&SpeechMode::minVolume);
}
std::int32_t SpeechEnumerator::maxVolume() const {
    return currentField(&SpeechMode::maxVolume);
}

} // namespace nv::speech
