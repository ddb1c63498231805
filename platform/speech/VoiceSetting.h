#pragma once
// The stored "Voice" setting, "engine - language - voice - {MODE-ID}" (eSpeak NG - English
// (Great Britain) - English (Great Britain) - {56B1...}): what the options dialog writes, the
// import of older settings converts to and every program reads its voice from.

#include "speech/SpeechMode.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace nv::speech {

struct VoiceSetting {
    QString engine;   // the driver name users see
    QString language; // its name in the locale table
    QString voice;    // the voice name users see
    QString modeId;   // "{GUID}"; only this part picks the voice

    static VoiceSetting of(const SpeechMode& mode);

    QString toString() const;
    // Exactly four parts joined by " - ", as stored texts have always been read; nothing
    // for any other text, such as "" (no voice stored) or a fifth part (a wrong voice).
    static std::optional<VoiceSetting> parse(QStringView text);

    friend bool operator==(const VoiceSetting&, const VoiceSetting&) = default;
};

} // namespace nv::speech
