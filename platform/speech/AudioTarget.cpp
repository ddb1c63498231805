/*
 * Turns the NARRAVOX_AUDIO text into an AudioTarget. parse accepts the empty text and three
 * spellings and refuses anything else; fromEnvironment falls back to the default device on a
 * refusal and warns about it once per process.
 */
#include "speech/AudioTarget.h"

#include "diagnostics/Environment.h"
#include "diagnostics/Log.h"

#include <QByteArray>
#include <QtGlobal>

#include <atomic>
#include <cstdio>

namespace nv::speech {

std::optional<AudioTarget> AudioTarget::parse(QStringView text) {
    if (text.isEmpty())
        return AudioTarget{};
    if (text == u"null")
        return AudioTarget{Kind::Null, {}};
    if (text == u"null:realtime")
        return AudioTarget{Kind::NullRealtime, {}};
    // "wav:" alone has no file and is refused, while "wav:out.wav" gives the path "out.wav".
    if (text.startsWith(u"wav:") && text.size() > 4)
        return AudioTarget{Kind::Wav, text.mid(4).toString()};
    return std::nullopt;
}

AudioTarget AudioTarget::fromEnvironment() {
    const QString value = diagnostics::trustedVariableText("NARRAVOX_AUDIO");
    if (auto target = parse(value))
        return *target;
    // The exchange lets only the first caller, on any thread, warn.
    static std::atomic<bool> told{false};
    if (!told.exchange(true)) {
        qCWarning(diagnostics::speech,
                  "NARRAVOX_AUDIO=%s is not null, null:realtime or wav:<file>; "
                  "using the default output",
                  value.toLocal8Bit().constData());
    }
    return AudioTarget{};
}

} // namespace nv::speech
