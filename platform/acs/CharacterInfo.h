#pragma once
// What a character file says about the character as a whole: names per language, size,
// palette, voice, balloon and the states that map situations to animations.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <cstdint>
#include <optional>

namespace nv::acs {

// Flags of the character info; unknown bits are kept as read and written back.
namespace CharacterFlags {
inline constexpr std::uint32_t VoiceEnabled = 0x00000020;
inline constexpr std::uint32_t BalloonDisabled = 0x00000100;
inline constexpr std::uint32_t BalloonEnabled = 0x00000200;
inline constexpr std::uint32_t StandardAnimationSet = 0x00100000;
} // namespace CharacterFlags

struct LocalizedInfo {
    std::uint16_t langId = 1033; // Windows language id
    QString name;
    QString description;
    QString extraData;
    bool operator==(const LocalizedInfo&) const = default;
};

struct VoiceInfo {
    QUuid engineId;
    QUuid modeId; // the TTS mode the character speaks with unless told otherwise
    std::uint32_t speed = 0;
    std::uint16_t pitch = 0;
    // Present only when the file carries the extra voice data.
    struct Extra {
        std::uint16_t langId = 1033;
        QString dialect;
        std::uint16_t gender = 0; // 0 neutral, 1 female, 2 male
        std::uint16_t age = 0;
        QString style;
        bool operator==(const Extra&) const = default;
    };
    std::optional<Extra> extra;
    bool operator==(const VoiceInfo&) const = default;
};

// Colours are 0xAARRGGBB as QRgb, alpha ignored.
struct BalloonInfo {
    std::uint8_t lines = 2;
    std::uint8_t charsPerLine = 32;
    std::uint32_t textColor = 0xff000000;
    std::uint32_t backgroundColor = 0xffffffe1;
    std::uint32_t borderColor = 0xff000000;
    QString fontName;
    std::int32_t fontHeight = -13; // negative: character height in pixels
    std::int32_t fontWeight = 400;
    bool italic = false;
    std::uint8_t unknown = 0; // kept as read
    bool operator==(const BalloonInfo&) const = default;
};

struct CharacterState {
    QString name; // Showing, Hiding, Speaking, IdlingLevel1 ...
    QStringList animations;
    bool operator==(const CharacterState&) const = default;
};

struct CharacterInfo {
    std::uint16_t minorVersion = 2;
    std::uint16_t majorVersion = 2;
    QList<LocalizedInfo> localized;
    QUuid guid;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::uint8_t transparentIndex = 0;
    // VoiceEnabled and BalloonEnabled/Disabled follow voice/balloon when written.
    std::uint32_t flags = 0;
    std::uint16_t animationSetMajor = 2;
    std::uint16_t animationSetMinor = 0;
    std::optional<VoiceInfo> voice;
    std::optional<BalloonInfo> balloon;
    QList<std::uint32_t> palette; // 0x00RRGGBB per index, as QRgb without alpha
    // The tray icon's two bitmaps, kept raw; both empty when the file has none.
    QByteArray trayIconMask;
    QByteArray trayIconColor;
    QList<CharacterState> states;
    bool operator==(const CharacterInfo&) const = default;
};

} // namespace nv::acs
