/*
 * Exercises AcsReader on bytes that AcsWriter makes from the small test character: round trips in
 * both image modes, optional blocks left out, reading and writing real files, and a table of
 * damaged inputs, each of which must fail with an error containing a given phrase. The damage
 * helpers either patch a freshly written file at offsets found through the header's locators
 * (sectionAt, imageAt, firstAnimationAt) or change the structure before it is written. Every
 * offset assumes little-endian fields, as u32At, setU32 and setU16 read and write them.
 */
#include "acs/AcsReader.h"
#include "SmallCharacter.h"
#include "acs/AcsWriter.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace nv::acs {
namespace {

using test::smallCharacter;

// Builds the value from the highest byte down, so the bytes 78 56 34 12 give 0x12345678. The
// caller must keep at + 3 inside b.
std::uint32_t u32At(const QByteArray& b, qsizetype at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<std::uint8_t>(b[at + i]);
    return v;
}

// The inverse of u32At: it stores the lowest byte first by shifting v right 0, 8, 16 and 24 bits.
void setU32(QByteArray& b, qsizetype at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<char>(v >> (8 * i));
}

// The 16-bit counterpart: the low byte goes at at and the high byte at at + 1.
void setU16(QByteArray& b, qsizetype at, std::uint16_t v) {
    b[at] = static_cast<char>(v);
    b[at + 1] = static_cast<char>(v >> 8);
}

// Offsets of the header's four locators.
enum Section { Info = 4, AnimationList = 12, ImageList = 20, AudioList = 28 };

TEST(AcsReader, RoundTripKeepsStructureAndPixels) {
    const CharacterFile original = smallCharacter();
    // Both modes must give back equal info, animations, images and sounds, so the packed and raw
    // image paths are each checked against the same source.
    for (auto mode : {AcsWriter::Images::Compressed, AcsWriter::Images::Raw}) {
        QString error;
        const auto back = AcsReader::read(AcsWriter::write(original, mode), &error);
        ASSERT_TRUE(back) << error.toStdString();
        EXPECT_EQ(back->info, original.info);
        EXPECT_EQ(back->animations, original.animations);
        EXPECT_EQ(back->images, original.images);
        EXPECT_EQ(back->sounds, original.sounds);
    }
}

TEST(AcsReader, KeepsUnknownFlagsAndOptionalBlocksApart) {
    CharacterFile file = smallCharacter();
    // Every optional part is removed at once, so the reader must tell each absent block apart from
    // its neighbours.
    file.info.voice.reset();
    file.info.balloon.reset();
    file.info.trayIconMask.clear();
    file.info.trayIconColor.clear();
    file.info.localized.clear();
    file.sounds.clear();
    // Once the sound list is cleared, any real index would be out of range, so the first frame is
    // pointed at NoSound.
    file.animations[0].frames[0].soundIndex = NoSound;
    const auto back = AcsReader::read(AcsWriter::write(file));
    ASSERT_TRUE(back);
    // The flag bits 0x00110000 have no named constant here, yet they must survive the round trip
    // next to BalloonDisabled.
    EXPECT_EQ(back->info.flags & 0x00110000u, 0x00110000u);
    EXPECT_EQ(back->info.flags & CharacterFlags::BalloonDisabled, CharacterFlags::BalloonDisabled);
    // The voice and balloon must read back as absent, not as default-filled blocks.
    EXPECT_FALSE(back->info.voice);
    EXPECT_FALSE(back->info.balloon);
    EXPECT_TRUE(back->info.localized.isEmpty());
    EXPECT_EQ(back->animations, file.animations);
}

// Other readers find the localized block right after the character info, inside the
// size of the character info's locator.
TEST(AcsReader, TheLocalizedBlockFollowsTheCharacterInfo) {
    const QByteArray bytes = AcsWriter::write(smallCharacter());
    // This local reader shadows the file-level u32At. It uses the same little-endian layout, bound
    // to bytes.
    auto u32At = [&](qsizetype at) {
        return quint32(quint8(bytes[at])) | quint32(quint8(bytes[at + 1])) << 8 |
               quint32(quint8(bytes[at + 2])) << 16 | quint32(quint8(bytes[at + 3])) << 24;
    };
    const quint32 infoOffset = u32At(4), infoSize = u32At(8);
    // The character info opens with 4 bytes of version, followed by the localized block's locator:
    // offset at +4, size at +8.
    const quint32 localizedOffset = u32At(infoOffset + 4), localizedSize = u32At(infoOffset + 8);
    ASSERT_GT(localizedSize, 0u);
    // The localized block must end exactly where the info locator's size ends, and it must start
    // after the info's first 12 bytes of version and locator.
    EXPECT_EQ(localizedOffset + localizedSize, infoOffset + infoSize);
    EXPECT_GT(localizedOffset, infoOffset + 12);
    ASSERT_TRUE(AcsReader::read(bytes).has_value());
}

TEST(AcsReader, WritesAndReadsFiles) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Dot.acs");
    QString error;
    ASSERT_TRUE(
        AcsWriter::writeFile(path, smallCharacter(), AcsWriter::Images::Compressed, &error));
    const auto back = AcsReader::readFile(path, &error);
    ASSERT_TRUE(back) << error.toStdString();
    EXPECT_EQ(*back, smallCharacter());

    // A missing file must fail with an error that names it, and writing into directories that do
    // not exist must fail with some error.
    EXPECT_FALSE(AcsReader::readFile(dir.filePath("missing.acs"), &error));
    EXPECT_TRUE(error.contains("missing.acs")) << error.toStdString();
    EXPECT_FALSE(AcsWriter::writeFile(dir.filePath("no/such/dir/x.acs"), smallCharacter(),
                                      AcsWriter::Images::Compressed, &error));
    EXPECT_FALSE(error.isEmpty());
}

// One broken input: a name for the test, a maker that builds the bytes again each time the test
// runs, and a phrase the reader's error must contain.
struct Damage {
    const char* name;
    std::function<QByteArray()> make;
    const char* error;
};

QByteArray written(AcsWriter::Images mode = AcsWriter::Images::Compressed) {
    return AcsWriter::write(smallCharacter(), mode);
}

// Applies fn to a freshly written file.
std::function<QByteArray()> patched(std::function<void(QByteArray&)> fn,
                                    AcsWriter::Images mode = AcsWriter::Images::Compressed) {
    // The maker holds fn and mode by value, so each run writes and patches its own fresh file.
    return [fn, mode] {
        QByteArray b = written(mode);
        fn(b);
        return b;
    };
}

// Writes a changed structure; the writer does not judge what it is given.
std::function<QByteArray()> changed(std::function<void(CharacterFile&)> fn) {
    return [fn] {
        // The change is made to a copy of smallCharacter, which is then written in the default
        // compressed mode.
        CharacterFile file = smallCharacter();
        fn(file);
        return AcsWriter::write(file);
    };
}

qsizetype sectionAt(const QByteArray& b, Section s) {
    // Each Section value is the byte position of its locator in the header, so the section's
    // offset is read straight from there.
    return u32At(b, s);
}

qsizetype imageAt(const QByteArray& b, int index) {
    // Image list entries follow the 4-byte count and take 12 bytes each, with the image's offset
    // first. Image 1's offset therefore sits at list + 16.
    return u32At(b, sectionAt(b, ImageList) + 4 + 12 * index);
}

// The first animation's record: its name "Show" is 4 + 8 + 2 bytes in the list.
qsizetype firstAnimationAt(const QByteArray& b) {
    // The list's 4-byte count comes first, so the offset is read at list + 18, the same spot the
    // AnimationOutside case overwrites.
    return u32At(b, sectionAt(b, AnimationList) + 4 + 14);
}

// Lets gtest print a failing parameter by its name instead of as raw bytes.
void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

class AcsReaderDamage : public testing::TestWithParam<Damage> {};

TEST_P(AcsReaderDamage, GivesAClearError) {
    const Damage& d = GetParam();
    QString error;
    // read must return nothing and fill error. Only part of the message is matched, so surrounding
    // wording may vary.
    EXPECT_FALSE(AcsReader::read(d.make(), &error));
    EXPECT_TRUE(error.contains(QLatin1String(d.error))) << error.toStdString();
}

// The lambda at the end names each instance after Damage::name, so a failure reads as, for
// example, Files/AcsReaderDamage.GivesAClearError/OldVersion.
INSTANTIATE_TEST_SUITE_P(
    Files, AcsReaderDamage,
    testing::Values(
        Damage{"Empty", [] { return QByteArray(); }, "only 0 bytes long"},
        Damage{"HeaderOnly", [] { return written().left(30); }, "only 30 bytes long"},
        Damage{"OtherSignature", patched([](QByteArray& b) { setU32(b, 0, 0x46464952); }),
               "not a character file: signature 0x46464952"},
        Damage{"WebDelivery", patched([](QByteArray& b) { setU32(b, 0, 0xabcdabc4); }),
               "unsupported: a web-delivery"},
        Damage{"OldVersion", patched([](QByteArray& b) { setU16(b, sectionAt(b, Info) + 2, 1); }),
               "unsupported: character file version 1.2"},
        // Truncation: each section in turn reaching past the end of the file.
        Damage{"TruncatedInfo",
               [] {
                   QByteArray b = written();
                   // Keeping only 10 bytes of the info section leaves it shorter than its locator
                   // claims.
                   return b.left(sectionAt(b, Info) + 10);
               },
               "character info: lies outside the file"},
        Damage{"TruncatedImageList",
               [] {
                   QByteArray b = written();
                   // Five bytes keep the 4-byte count and a single byte of the first entry.
                   return b.left(sectionAt(b, ImageList) + 5);
               },
               "image list: lies outside the file"},
        Damage{"TruncatedAudioList",
               [] {
                   QByteArray b = written();
                   // The expected error shows that the audio list is the last section written, so
                   // dropping one byte cuts it short.
                   return b.left(b.size() - 1);
               },
               "audio list: lies outside the file"},
        Damage{"AnimationListPastEnd",
               patched([](QByteArray& b) { setU32(b, AnimationList + 4, 0x7fffffff); }),
               "animation list: lies outside the file"},
        Damage{"OverflowingLocator", patched([](QByteArray& b) {
                   // In 32-bit arithmetic, an offset of 0xfffffff0 plus the size 0x20 wraps around
                   // to 0x10. The reader must still see this as outside the file, not as a small
                   // offset near the start.
                   setU32(b, Info, 0xfffffff0);
                   setU32(b, Info + 4, 0x20);
               }),
               "character info: lies outside the file"},
        Damage{"MissingInfo", patched([](QByteArray& b) { setU32(b, Info + 4, 0); }),
               "character info: is missing"},
        // Bad offsets inside the lists.
        Damage{"ImageOutside",
               patched([](QByteArray& b) { setU32(b, sectionAt(b, ImageList) + 4, 0x01000000); }),
               "image 0: lies outside the file"},
        Damage{"AnimationOutside", patched([](QByteArray& b) {
                   // Position 18 in the animation list is the first entry's record offset, as
                   // firstAnimationAt reads it.
                   setU32(b, sectionAt(b, AnimationList) + 18, 0x7ffffff0);
               }),
               "animation 0 'Show': lies outside the file"},
        Damage{"SoundOutside",
               patched([](QByteArray& b) { setU32(b, sectionAt(b, AudioList) + 8, 0x7ffffff0); }),
               "sound 0: lies outside the file"},
        // Counts beyond what the file holds.
        Damage{"ImageCount",
               patched([](QByteArray& b) { setU32(b, sectionAt(b, ImageList), 0xffffffff); }),
               "image list: the list claims 4294967295 entries"},
        Damage{"AnimationCount",
               patched([](QByteArray& b) { setU32(b, sectionAt(b, AnimationList), 70000); }),
               "animation list: the list claims 70000 entries"},
        Damage{"FrameCount",
               patched([](QByteArray& b) { setU16(b, firstAnimationAt(b) + 19, 0xffff); }),
               "the frame list claims 65535 entries"},
        Damage{"NameLength",
               patched([](QByteArray& b) { setU32(b, firstAnimationAt(b), 0x40000000); }),
               "a text of 1073741824 characters runs past"},
        Damage{"PaletteCount", patched([](QByteArray& b) {
                   // The palette is found by searching for a fixed byte pattern that begins with
                   // its count, and that count is then overwritten.
                   setU32(b, b.indexOf(QByteArray::fromHex("04000000ff00ff00")), 100000);
               }),
               "palette of 100000 colours"},
        Damage{"PixelBlockSize",
               patched([](QByteArray& b) { setU32(b, imageAt(b, 0) + 6, 0x00ffffff); }),
               "image 0: a data block of 16777215 bytes runs past"},
        // One large animation listed many times over.
        Damage{"SharedSections",
               [] {
                   CharacterFile file = smallCharacter();
                   // 3000 empty frames make the Pause record large, so listing it many times
                   // claims far more data than the file holds.
                   file.animations[2].frames = QList<Frame>(3000, Frame{});
                   QByteArray b = AcsWriter::write(file);
                   // "Pause" is the third entry, after "Show" and "Rest" (22 bytes each).
                   const qsizetype pause = sectionAt(b, AnimationList) + 4 + 22 + 22 + 16;
                   // In the Pause entry, the 8 bytes at +16 are its record's offset and size. They
                   // follow a 4-byte length, ten bytes of name and 2 more bytes. The new entry
                   // keeps those 8 bytes behind a fixed short name.
                   const QByteArray entry =
                       QByteArray::fromHex("01000000 5000 0000") + b.mid(pause, 8);
                   // The new list is a count of 20 followed by twenty identical entries, all
                   // pointing at the same record.
                   QByteArray list(4, '\0');
                   setU32(list, 0, 20);
                   for (int i = 0; i < 20; ++i)
                       list += entry;
                   // The header's animation locator is moved to the new list, which is appended
                   // after the last byte of the written file.
                   setU32(b, AnimationList, static_cast<std::uint32_t>(b.size()));
                   setU32(b, AnimationList + 4, static_cast<std::uint32_t>(list.size()));
                   return b + list;
               },
               "sections are shared far beyond the file's size"},
        // Zero sizes.
        Damage{"ZeroWidth", patched([](QByteArray& b) { setU16(b, sectionAt(b, Info) + 28, 0); }),
               "unusable character size 0 x 4"},
        Damage{"HugeHeight",
               patched([](QByteArray& b) { setU16(b, sectionAt(b, Info) + 30, 60000); }),
               "unusable character size 6 x 60000"},
        // Packed data and regions.
        Damage{"PackedStart", patched([](QByteArray& b) { b[imageAt(b, 0) + 10] = 7; }),
               "image 0: packed data does not start with a zero byte"},
        Damage{"ImageLargerThanItsData",
               patched([](QByteArray& b) { setU16(b, imageAt(b, 1) + 3, 4); }),
               "image 1: packed data"},
        Damage{"ImageLargerThanTheCharacter",
               patched([](QByteArray& b) { setU16(b, imageAt(b, 2) + 1, 4000); }),
               "image 2: 4000 x 4 is larger than the character (6 x 4)"},
        // Blank images pack to almost nothing: a small file could unpack to gigabytes.
        Damage{"UnpacksFarBeyondItsSize", changed([](CharacterFile& f) {
                   // Each 2048 x 2048 blank image is 4,194,304 bytes of zeros that pack to very
                   // little. The reader must refuse image 0 because its unpacked data is far
                   // larger than the file could account for.
                   f.info.width = f.info.height = 2048;
                   CharacterImage blank;
                   blank.width = blank.height = 2048;
                   blank.pixels = QByteArray(2048 * 2048, '\0');
                   f.images = QList<CharacterImage>(3, blank);
               }),
               "image 0: unpacked data exceeds what the file can hold"},
        Damage{
            "RawPixelsShort",
            patched([](QByteArray& b) { setU16(b, imageAt(b, 1) + 3, 4); }, AcsWriter::Images::Raw),
            "image 1: 8 bytes of pixels for a 5 x 4 image (need 32)"},
        Damage{"RegionCount",
               patched(
                   [](QByteArray& b) {
                       // Raw image 0: 10 bytes of header, 8 pixel bytes, 8 bytes of sizes.
                       setU32(b, imageAt(b, 0) + 10 + 8 + 8 + 8, 1000);
                   },
                   AcsWriter::Images::Raw),
               "image 0: region: 1000 rectangles do not fit its 48 bytes"},
        // Indices that lead nowhere.
        Damage{"FrameImageIndex", changed([](CharacterFile& f) {
                   // The character has three images, so index 99 leads nowhere.
                   f.animations[0].frames[2].images[0].imageIndex = 99;
               }),
               "animation 0 'Show': frame 2 uses image 99 of 3"},
        Damage{"OverlayImageIndex", changed([](CharacterFile& f) {
                   // With 3 images, index 3 is the first one out of range.
                   f.animations[0].frames[0].overlays[0].imageIndex = 3;
               }),
               "frame 0 has a mouth overlay with image 3 of 3"},
        Damage{"SoundIndex",
               changed([](CharacterFile& f) { f.animations[1].frames[0].soundIndex = 5; }),
               "animation 1 'Rest': frame 0 plays sound 5 of 1"},
        Damage{"BranchTarget", changed([](CharacterFile& f) {
                   // Branch targets are checked against the animation's 3 frames, so frame 9 does
                   // not exist.
                   f.animations[0].frames[1].branches[1].targetFrame = 9;
               }),
               "frame 1 branches to frame 9 of 3"},
        Damage{"ExitTarget",
               changed([](CharacterFile& f) { f.animations[0].frames[1].exitFrame = 3; }),
               "frame 1 exits to frame 3 of 3"},
        // Endless branches.
        Damage{"TimelessLoop", changed([](CharacterFile& f) {
                   // A single branch of weight 100 back to itself never lets frame 1 fall through,
                   // and per the message the frames it loops through take no time.
                   f.animations[0].frames[1].branches = {{1, 100}};
               }),
               "frame 1: its branches loop forever through frames of no duration"},
        Damage{"TimelessPair", changed([](CharacterFile& f) {
                   // Frame 0 is made timeless as well. Its weights 60 + 40 and frame 1's 50 + 50
                   // each sum to 100, so neither frame can fall through and the two bounce
                   // forever.
                   Frame& a = f.animations[0].frames[0];
                   a.duration = 0;
                   a.branches = {{1, 60}, {1, 40}};
                   f.animations[0].frames[1].branches = {{0, 50}, {0, 50}};
               }),
               "frame 0: its branches loop forever"},
        Damage{"ExitCycle", changed([](CharacterFile& f) {
                   // Together with frame 1's own exit to frame 2, these close the ring 0, 1, 2, 0,
                   // so leaving would never end.
                   f.animations[0].frames[0].exitFrame = 1;
                   f.animations[0].frames[2].exitFrame = 0;
               }),
               "frame 0: its exit branches loop without end"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AcsReader, LoopsThatTakeTimeOrMayEndAreFine) {
    CharacterFile file = smallCharacter();
    // Looping for ever through a frame that takes time is an ordinary idle loop; a
    // timeless frame that may fall through to the next frame ends as well.
    file.animations[0].frames[2].branches = {{0, 100}};
    file.animations[0].frames[1].branches = {{1, 50}};
    file.animations[0].frames[1].exitFrame = 1 + 1;
    QString error;
    // Both loops must pass the reader's checks, unlike the TimelessLoop, TimelessPair and
    // ExitCycle cases above.
    EXPECT_TRUE(AcsReader::read(AcsWriter::write(file), &error)) << error.toStdString();
}

} // namespace
} // namespace nv::acs
