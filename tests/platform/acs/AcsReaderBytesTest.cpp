#include "acs/AcsReader.h"

#include <gtest/gtest.h>

namespace nv::acs {
namespace {

// A character spelled out byte by byte from the published layout, so the reader is held
// to the format and not only to what our own writer makes of it. One palette of three
// colours and one 2 x 2 image, stored raw and again packed.
const QByteArray HandMadeFile = QByteArray::fromHex(
    // header: signature, then info, animation, image and audio list locators
    "c3abcdab"
    "24000000 3c000000"
    "b4000000 04000000"
    "98000000 1c000000"
    "00000000 00000000"
    // @36 character info: version 0.2, no localized list, guid, 2 x 2, transparent 0,
    // balloon off, animation set 2.0
    "0000 0200"
    "00000000 00000000"
    "0102030405060708090a0b0c0d0e0f10"
    "0200 0200"
    "00"
    "00010000"
    "0200 0000"
    // palette: three colours as blue, green, red, reserved; no tray icon; no states
    "03000000 ff00ff00 0000ff00 ff000000"
    "00"
    "0000"
    // @96 image 0, raw: rows bottom-up, each padded to 4 bytes; no region
    "00 0200 0200 00"
    "08000000 00010000 01020000"
    "00000000 00000000"
    // @122 image 1, packed: lead byte, literals 00 01 00 00 01 02, a copy of 2 bytes from
    // 4 back, the end marker, 0xff padding; no region
    "00 0200 0200 01"
    "0c000000 000004000020804083ffffff"
    "00000000 00000000"
    // @152 image list: two entries of locator and checksum
    "02000000 60000000 1a000000 00000000 7a000000 1e000000 00000000"
    // @180 animation list: empty
    "00000000");

TEST(AcsReaderBytes, ReadsAFileMadeByHandFromTheFormat) {
    ASSERT_EQ(HandMadeFile.size(), 184);
    QString error;
    const auto file = AcsReader::read(HandMadeFile, &error);
    ASSERT_TRUE(file) << error.toStdString();

    const CharacterInfo& info = file->info;
    EXPECT_EQ(info.majorVersion, 2);
    EXPECT_EQ(info.guid, QUuid(QStringLiteral("{04030201-0605-0807-090a-0b0c0d0e0f10}")));
    EXPECT_EQ(info.width, 2);
    EXPECT_EQ(info.height, 2);
    EXPECT_EQ(info.transparentIndex, 0);
    EXPECT_EQ(info.flags, CharacterFlags::BalloonDisabled);
    EXPECT_EQ(info.palette, (QList<std::uint32_t>{0xff00ff, 0xff0000, 0x0000ff}));
    EXPECT_TRUE(info.localized.isEmpty());
    EXPECT_TRUE(file->animations.isEmpty());
    EXPECT_TRUE(file->sounds.isEmpty());

    // Held top-down: red, blue over magenta (transparent), red.
    const QByteArray pixels("\x01\x02\x00\x01", 4);
    ASSERT_EQ(file->images.size(), 2);
    for (const CharacterImage& image : file->images) {
        EXPECT_EQ(image.width, 2);
        EXPECT_EQ(image.height, 2);
        EXPECT_EQ(image.pixels.toHex().toStdString(), pixels.toHex().toStdString());
        EXPECT_TRUE(image.region.isEmpty());
    }
}

} // namespace
} // namespace nv::acs
