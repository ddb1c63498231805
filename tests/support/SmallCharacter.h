/*
 * Builds a fixed in-memory CharacterFile for tests. smallImage fills a width-by-height image with
 * a repeating pixel pattern. smallCharacter fills the info block, voice and balloon records,
 * palette, tray icon bytes, states, three images, one sound and three animations. Frames point by
 * index into file.images and file.sounds, and animations name each other, so these lists have to
 * change together. Each call returns a new value.
 */
#pragma once
// A tiny character with one of everything the format holds, for round trips and for
// damaging on purpose.

#include "acs/CharacterFile.h"

namespace nv::acs::test {

// Pixel i gets (first + i) % 4, so values stay within 0..3, matching the four palette entries set
// below; e.g. w=3, h=2, first=1 gives 1,2,3,0,1,2.
inline CharacterImage smallImage(std::uint16_t w, std::uint16_t h, char first) {
    CharacterImage image;
    image.width = w;
    image.height = h;
    for (int i = 0; i < w * h; ++i)
        image.pixels.append(static_cast<char>((first + i) % 4));
    return image;
}

inline CharacterFile smallCharacter() {
    CharacterFile file;
    CharacterInfo& info = file.info;
    // The two localized entries differ in their fourth field, one empty and one not, so both cases
    // are present.
    info.localized = {{1033, "Dot", "A test dot", ""}, {1031, "Punkt", "Ein Testpunkt", "x"}};
    info.guid = QUuid(0x12345678, 0x9abc, 0xdef0, 1, 2, 3, 4, 5, 6, 7, 8);
    info.width = 6;
    info.height = 4;
    info.transparentIndex = 0;
    info.flags = CharacterFlags::StandardAnimationSet | CharacterFlags::VoiceEnabled |
                 CharacterFlags::BalloonEnabled | 0x00010000; // a balloon style bit
    VoiceInfo voice;
    voice.modeId = QUuid(0xcafe, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10);
    voice.speed = 150;
    voice.pitch = 100;
    voice.extra = VoiceInfo::Extra{1031, "Standard", 1, 30, "Klar"};
    info.voice = voice;
    BalloonInfo balloon;
    balloon.fontName = "DejaVu Sans";
    info.balloon = balloon;
    info.palette = {0xff00ff, 0x112233, 0x445566, 0xffffff};
    info.trayIconMask = QByteArray(8, '\1');
    info.trayIconColor = QByteArray(12, '\2');
    info.states = {{"Showing", {"Show"}}, {"Speaking", {"Rest", "Show"}}};

    // Image 0 is the only image with a region, and the mouth overlay reuses the same bytes.
    CharacterImage a = smallImage(3, 2, 1);
    a.region = QByteArray::fromHex("20000000010000000100000010000000"
                                   "00000000000000000300000002000000"
                                   "00000000000000000300000002000000");
    file.images = {a, smallImage(5, 1, 2), smallImage(6, 4, 0)};
    // The explicit length 12 is needed because the literal holds zero bytes, and f0.soundIndex = 0
    // refers to this entry.
    file.sounds = {QByteArray("RIFF\4\0\0\0WAVE", 12)};

    Frame f0;
    f0.images = {{0, 1, 1}, {2, 0, 0}};
    f0.soundIndex = 0;
    f0.duration = 5;
    // imageIndex 1 is the 5x1 image, matching the overlay's width 5 and height 1.
    MouthOverlay mouth;
    mouth.shape = MouthShape::Wide2;
    mouth.imageIndex = 1;
    mouth.x = 1;
    mouth.y = 3;
    mouth.width = 5;
    mouth.height = 1;
    mouth.region = a.region;
    f0.overlays = {mouth};
    Frame f1;
    f1.images = {{1, 0, 2}};
    f1.duration = 0;
    f1.exitFrame = 2;
    f1.branches = {{0, 40}, {2, 30}};
    Frame f2;
    f2.images = {{2, -1, 0}};
    f2.duration = 7;
    // Rest returns to Show by name, so that name must match an animation in this list; Pause is
    // made of default frames only.
    file.animations = {{"Show", TransitionType::ExitBranches, "", {f0, f1, f2}},
                       {"Rest", TransitionType::ReturnAnimation, "Show", {f2}},
                       // Frames of nothing but their numbers: the smallest a frame can be.
                       {"Pause", TransitionType::None, "", {Frame{}, Frame{}, Frame{}}}};
    return file;
}

} // namespace nv::acs::test
