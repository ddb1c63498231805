// Reads arbitrary bytes as a fake engine description: either an engine whose modes are
// usable (names, a valid id, ordered ranges) or a reason, never both or neither.

#include "speech/FakeEngine.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace nv::speech;
    QString error;
    const auto engine = FakeEngine::fromJson(
        QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), &error);
    if ((engine == nullptr) == error.isEmpty())
        std::abort();
    if (!engine)
        return 0;
    for (const SpeechMode& m : engine->modes()) {
        if (m.productName.isEmpty() || m.speaker.isEmpty() || m.modeId.isNull() ||
            m.minPitch > m.maxPitch || m.minSpeed > m.maxSpeed || m.minVolume > m.maxVolume)
            std::abort();
    }
    return 0;
}
