#pragma once
// One voice of one engine, with what the enumerator reports about it. Ranges are in the
// units of the speech tags: pitch in Hz, speed in words per minute, volume 0..65535.

#include <QString>
#include <QStringView>
#include <QUuid>

#include <cstdint>

namespace nv::speech {

struct SpeechMode {
    QString engine;              // our key of the engine: "espeak", "flite", "fake"
    QString voice;               // the engine's own name of the voice
    QString productName;         // the driver name users see, e.g. "eSpeak NG"
    QString speaker;             // the voice name users see
    std::int32_t languageId = 0; // Windows locale id
    QUuid modeId;

    std::int32_t minPitch = 50, maxPitch = 400;
    std::int32_t minSpeed = 80, maxSpeed = 450;
    std::int32_t minVolume = 0, maxVolume = 65535;
    // What the engine does without tags; a tag-free text is spoken with these.
    std::int32_t defaultPitch = 225, defaultSpeed = 175, defaultVolume = 65535;

    // "5A6B4C3D-0E1F-4A2B-9C8D-7E6F5A4B3C2D": upper case, no braces.
    QString modeIdText() const;
    // "{5A6B4C3D-0E1F-4A2B-9C8D-7E6F5A4B3C2D}", as stored in the "Voice" setting.
    QString bracedModeId() const { return QLatin1Char('{') + modeIdText() + QLatin1Char('}'); }
};

// The id every machine derives for the same engine and voice (name-based UUID), so a
// stored choice stays valid across runs and installations.
QUuid deriveModeId(QStringView engine, QStringView voice);

// Reads "{guid}", "guid" in any case, with surrounding blanks; null for anything else.
QUuid parseModeId(QStringView text);

} // namespace nv::speech
