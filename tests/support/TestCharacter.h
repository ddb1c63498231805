#pragma once
// A tiny character file for tests: a 48x48 round figure with Showing, Hiding, RestPose
// and Speaking animations (short frames) and a mouth overlay for every shape.

#include "acs/AcsWriter.h"
#include "acs/CharacterFile.h"

#include <QString>

namespace nv::acs::test {

inline CharacterImage testImage(int size, std::uint8_t colour, int inset) {
    CharacterImage image;
    image.width = image.height = std::uint16_t(size);
    image.pixels.fill(0, size * size);
    const double centre = (size - 1) / 2.0, radius = size / 2.0 - inset;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if ((x - centre) * (x - centre) + (y - centre) * (y - centre) <= radius * radius)
                image.pixels[y * size + x] = char(colour);
        }
    }
    return image;
}

inline Animation testAnimation(const QString& name, int frames, std::uint16_t duration,
                               bool mouths = false) {
    Animation animation;
    animation.name = name;
    for (int i = 0; i < frames; ++i) {
        Frame frame;
        frame.duration = duration;
        frame.images = {{0, 0, 0}};
        if (mouths) {
            for (int shape = 0; shape < MouthShapeCount; ++shape) {
                MouthOverlay overlay;
                overlay.shape = MouthShape(shape);
                overlay.imageIndex = std::uint16_t(1 + shape);
                overlay.x = 16;
                overlay.y = 26;
                overlay.width = overlay.height = 16;
                frame.overlays << overlay;
            }
        }
        animation.frames << frame;
    }
    if (mouths) {
        // Readers size-check overlay lists against what follows them; a short plain frame
        // at the end keeps the file readable by strict readers too.
        Frame last;
        last.duration = 1;
        last.images = {{0, 0, 0}};
        animation.frames << last;
    }
    return animation;
}

inline CharacterFile testCharacterFile(std::uint16_t frameMs = 20) {
    CharacterFile file;
    CharacterInfo& info = file.info;
    info.localized = {{1033, QStringLiteral("Tester"), QStringLiteral("A test figure"), {}}};
    info.width = info.height = 48;
    info.transparentIndex = 0;
    info.palette.fill(0, 256);
    info.palette[1] = 0x3070c0; // body
    info.palette[2] = 0x202020; // mouth
    info.balloon = BalloonInfo{};
    info.states = {{QStringLiteral("Showing"), {QStringLiteral("Showing")}},
                   {QStringLiteral("Hiding"), {QStringLiteral("Hiding")}},
                   {QStringLiteral("Speaking"), {QStringLiteral("Speaking")}},
                   {QStringLiteral("IdlingLevel1"), {QStringLiteral("RestPose")}}};
    file.images << testImage(48, 1, 0);
    for (int shape = 0; shape < MouthShapeCount; ++shape)
        file.images << testImage(16, 2, 7 - shape);
    const std::uint16_t duration = std::uint16_t(std::max(1, frameMs / 10));
    file.animations = {testAnimation(QStringLiteral("Showing"), 2, duration),
                       testAnimation(QStringLiteral("Hiding"), 2, duration),
                       testAnimation(QStringLiteral("RestPose"), 1, duration),
                       testAnimation(QStringLiteral("Speaking"), 2, duration, true)};
    return file;
}

// Writes the test character to path; false when it cannot.
inline bool writeTestCharacter(const QString& path, std::uint16_t frameMs = 20) {
    return AcsWriter::writeFile(path, testCharacterFile(frameMs));
}

} // namespace nv::acs::test
