#include "speech/SpeechMode.h"

namespace nv::speech {

namespace {
// Our own namespace for mode ids; never change it, stored settings depend on it.
const QUuid modeNamespace{0x6b1d3c52, 0x8f0e, 0x4c8a, 0x9d, 0x27, 0x3e,
                          0x51,       0xa4,   0x0c,   0x77, 0x19};
} // namespace

QString SpeechMode::modeIdText() const {
    return modeId.toString(QUuid::WithoutBraces).toUpper();
}

QUuid deriveModeId(QStringView engine, QStringView voice) {
    return QUuid::createUuidV5(modeNamespace,
                               engine.toString() + QLatin1Char('/') + voice.toString());
}

QUuid parseModeId(QStringView text) {
    const QStringView trimmed = text.trimmed();
    // QUuid::fromString accepts exactly these two shapes; anything else is null.
    return QUuid::fromString(trimmed);
}

} // namespace nv::speech
