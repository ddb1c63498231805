/*
 * Parses a whole character file held in memory into a CharacterFile. The parser reads the 36-byte
 * header, which holds the signature and four locators. It then reads the info section with its
 * optional voice, balloon and localized blocks, then images, then sounds, and last animations,
 * each through an AcsInput over the section a locator names. The first failure anywhere is kept in
 * m_error, which turns the result into nullopt with that sentence. Two budgets bound memory:
 * m_budget caps the unpacked pixel and region bytes, and m_sectionBudget caps the total size of
 * the image, animation and sound sections read, because many entries may point at the same bytes.
 */
#include "acs/AcsReader.h"

#include "acs/AcsInput.h"
#include "acs/AnimationCheck.h"
#include "acs/Compression.h"
#include "acs/ImageRegion.h"

#include <QFile>

namespace nv::acs {

namespace {

constexpr std::uint32_t Signature = 0xabcdabc3;
constexpr std::uint32_t WebSignature = 0xabcdabc4;
// The signature plus four 8-byte locators: 4 + 4 * 8 = 36.
constexpr std::size_t HeaderSize = 36;
// Bounds the character's width and height, and every image must then fit inside them.
constexpr std::uint16_t MaxFrameSide = 2048;
// Decoded images may not exceed what the file's bytes can honestly unpack to (images may
// share data, so this is counted over all of them), nor this much in any case. Real
// characters pack their images a few times over and unpack to a few megabytes; a viewer
// holds every image again in colour, four times the size.
constexpr std::uint64_t MaxDecodedBytes = 64ull * 1024 * 1024;
// A 10,240-byte file may unpack to 10,240 * 128 + 1,048,576 = 2,359,296 bytes, well under the 64
// MiB cap.
constexpr std::uint64_t DecodedPerFileByte = 128;
constexpr std::uint64_t DecodedAllowance = 1024 * 1024;
// Only readFile checks this, and it does so before the whole file is read into memory.
constexpr std::uint64_t MaxFileBytes = 256ll * 1024 * 1024;

class Parser {
public:
    // The section budget is four times the file plus 64 KiB. A 10,240-byte file may therefore read
    // 40,960 + 65,536 = 106,496 bytes of image, animation and sound sections in all.
    explicit Parser(const QByteArray& bytes)
        : m_bytes(bytes), m_budget(std::min<std::uint64_t>(
                              MaxDecodedBytes,
                              std::uint64_t(bytes.size()) * DecodedPerFileByte + DecodedAllowance)),
          m_sectionBudget(std::uint64_t(bytes.size()) * 4 + 65536) {}

    std::optional<CharacterFile> run(QString* error);

private:
    // Keeps the first failure, which run() reports, and always returns false so callers can return
    // its result.
    bool fail(const QString& text) {
        if (m_error.isEmpty())
            m_error = text;
        return false;
    }
    bool failFrom(const AcsInput& in) { return fail(in.error()); }
    // A missing or out-of-file section is recorded here. The returned reader is already failed, so
    // its reads yield zeros and the caller's ok() checks stop.
    AcsInput section(AcsLocator locator, const QString& what) {
        QString error;
        AcsInput in = AcsInput::at(m_bytes, locator, what, &error);
        if (!error.isEmpty())
            fail(error);
        return in;
    }

    bool readInfo(AcsLocator locator);
    bool readLocalized(AcsLocator locator);
    bool readVoice(AcsInput& in);
    bool readBalloon(AcsInput& in);
    bool readAnimations(AcsLocator locator);
    bool readAnimation(AcsLocator locator, const QString& listName, qsizetype index);
    Frame readFrame(AcsInput& in);
    bool readImages(AcsLocator locator);
    bool readImage(AcsLocator locator, qsizetype index);
    bool readSounds(AcsLocator locator);
    bool reserve(std::uint64_t bytes, const QString& what);
    bool spend(std::uint32_t sectionSize, const QString& what);

    const QByteArray& m_bytes;
    CharacterFile m_file;
    QString m_error;
    std::uint64_t m_budget;
    // Many list entries may point at one section; reading it again and again must not
    // turn a small file into a huge model.
    std::uint64_t m_sectionBudget;
};

std::optional<CharacterFile> Parser::run(QString* error) {
    // The model is moved out only when no failure was recorded; otherwise the first sentence goes
    // to error.
    auto finish = [&]() -> std::optional<CharacterFile> {
        if (m_error.isEmpty())
            return std::move(m_file);
        if (error)
            *error = m_error;
        return std::nullopt;
    };
    // The range is clipped to the file, so the reader never spans bytes that are not there, even
    // though it is built before the length check below.
    AcsInput header(m_bytes, 0, std::min<std::size_t>(HeaderSize, m_bytes.size()),
                    QStringLiteral("header"));
    if (static_cast<std::size_t>(m_bytes.size()) < HeaderSize) {
        fail(QStringLiteral("not a character file: only %1 bytes long").arg(m_bytes.size()));
        return finish();
    }
    const std::uint32_t signature = header.u32();
    if (signature == WebSignature) {
        fail(QStringLiteral("unsupported: a web-delivery character file (.acf), not a .acs"));
        return finish();
    }
    if (signature != Signature) {
        fail(QStringLiteral("not a character file: signature 0x%1")
                 .arg(signature, 8, 16, QLatin1Char('0')));
        return finish();
    }
    // The four locators follow the signature in a fixed order: info, animations, images, sounds.
    // Info is read first because images are checked against the character's size.
    const AcsLocator info = header.locator();
    const AcsLocator animations = header.locator();
    const AcsLocator images = header.locator();
    const AcsLocator sounds = header.locator();
    // Images and sounds come first: animations are checked against them.
    if (readInfo(info) && readImages(images) && readSounds(sounds))
        readAnimations(animations);
    return finish();
}

// All images and regions draw on one budget, and each draws before anything is unpacked. The first
// image or region that would overrun it fails the whole file.
bool Parser::reserve(std::uint64_t bytes, const QString& what) {
    if (bytes > m_budget)
        return fail(QStringLiteral("%1: unpacked data exceeds what the file can hold").arg(what));
    m_budget -= bytes;
    return true;
}

// The size of every image, animation and sound section read is charged here, so one section listed
// many times is paid for each time.
bool Parser::spend(std::uint32_t sectionSize, const QString& what) {
    if (sectionSize > m_sectionBudget)
        return fail(QStringLiteral("%1: sections are shared far beyond the file's size").arg(what));
    m_sectionBudget -= sectionSize;
    return true;
}

bool Parser::readInfo(AcsLocator locator) {
    AcsInput in = section(locator, QStringLiteral("character info"));
    if (!in.ok())
        return false;
    CharacterInfo& info = m_file.info;
    info.minorVersion = in.u16();
    info.majorVersion = in.u16();
    // The version is checked only when the reads succeeded, so a truncated section reports the
    // truncation rather than a version of 0.
    if (in.ok() && info.majorVersion != 2)
        return fail(QStringLiteral("unsupported: character file version %1.%2")
                        .arg(info.majorVersion)
                        .arg(info.minorVersion));
    const AcsLocator localized = in.locator();
    info.guid = in.guid();
    info.width = in.u16();
    info.height = in.u16();
    // Width and height must each be from 1 to 2048.
    if (in.ok() && (info.width == 0 || info.height == 0 || info.width > MaxFrameSide ||
                    info.height > MaxFrameSide))
        return fail(QStringLiteral("character info: unusable character size %1 x %2")
                        .arg(info.width)
                        .arg(info.height));
    info.transparentIndex = in.u8();
    info.flags = in.u32();
    info.animationSetMajor = in.u16();
    info.animationSetMinor = in.u16();
    // The voice and balloon blocks are present only when their flags are set. Their read failures
    // belong to this reader, so failFrom reports them.
    if ((info.flags & CharacterFlags::VoiceEnabled) && !readVoice(in))
        return failFrom(in);
    if ((info.flags & CharacterFlags::BalloonEnabled) && !readBalloon(in))
        return failFrom(in);
    const std::uint32_t colors = in.u32();
    // Failing the reader here makes fits() below return false, so this sentence is the one
    // failFrom reports.
    if (colors > 256)
        in.fail(QStringLiteral("palette of %1 colours (at most 256)").arg(colors));
    if (!in.fits(colors, 4, QStringLiteral("the palette")))
        return failFrom(in);
    info.palette.reserve(colors);
    // Only the low 24 bits of each entry are kept.
    for (std::uint32_t i = 0; i < colors; ++i)
        info.palette.append(in.u32() & 0x00ffffff);
    // A nonzero byte means two data blocks follow.
    if (in.boolean()) {
        info.trayIconMask = in.dataBlock();
        info.trayIconColor = in.dataBlock();
    }
    const std::uint16_t states = in.u16();
    // A state takes at least 6 bytes: a 4-byte name count and a 2-byte animation count.
    if (!in.fits(states, 6, QStringLiteral("the state list")))
        return failFrom(in);
    for (std::uint16_t s = 0; s < states && in.ok(); ++s) {
        CharacterState state;
        state.name = in.string();
        const std::uint16_t count = in.u16();
        // Each animation name is a text of at least its 4-byte count. A break leaves the reader
        // failed, and the check after the loop reports it.
        if (!in.fits(count, 4, QStringLiteral("state '%1'").arg(state.name)))
            break;
        for (std::uint16_t a = 0; a < count; ++a)
            state.animations.append(in.string());
        info.states.append(state);
    }
    if (!in.ok())
        return failFrom(in);
    // The localized block has its own locator, taken from this section, so it is read once the
    // info is complete.
    return readLocalized(localized);
}

bool Parser::readVoice(AcsInput& in) {
    VoiceInfo voice;
    voice.engineId = in.guid();
    voice.modeId = in.guid();
    voice.speed = in.u32();
    voice.pitch = in.u16();
    // The extra voice block follows only when this byte is nonzero.
    if (in.boolean()) {
        VoiceInfo::Extra extra;
        extra.langId = in.u16();
        extra.dialect = in.string();
        extra.gender = in.u16();
        extra.age = in.u16();
        extra.style = in.string();
        voice.extra = extra;
    }
    m_file.info.voice = voice;
    return in.ok();
}

bool Parser::readBalloon(AcsInput& in) {
    BalloonInfo balloon;
    balloon.lines = in.u8();
    balloon.charsPerLine = in.u8();
    // Stored colours have no alpha, so the top byte is set to make them opaque; AcsWriter masks it
    // off again.
    balloon.textColor = 0xff000000 | in.u32();
    balloon.backgroundColor = 0xff000000 | in.u32();
    balloon.borderColor = 0xff000000 | in.u32();
    balloon.fontName = in.string();
    balloon.fontHeight = in.i32();
    balloon.fontWeight = in.i32();
    balloon.italic = in.boolean();
    balloon.unknown = in.u8();
    m_file.info.balloon = balloon;
    return in.ok();
}

// A size of zero is taken as absent, whatever the offset.
bool Parser::readLocalized(AcsLocator locator) {
    // Names are optional to a player; a file without any still loads.
    if (locator.size == 0)
        return true;
    AcsInput in = section(locator, QStringLiteral("localized info"));
    const std::uint16_t count = in.u16();
    // An entry takes at least 14 bytes: a 2-byte language id and three 4-byte text counts. When
    // the section itself failed, fits() is false and the locator's sentence is reported.
    if (!in.fits(count, 14, QStringLiteral("the list")))
        return failFrom(in);
    for (std::uint16_t i = 0; i < count && in.ok(); ++i) {
        LocalizedInfo entry;
        entry.langId = in.u16();
        entry.name = in.string();
        entry.description = in.string();
        entry.extraData = in.string();
        m_file.info.localized.append(entry);
    }
    // Returns true when the reads held. Otherwise the reader's failure is recorded and false is
    // returned.
    return in.ok() || failFrom(in);
}

// Each animation is read as soon as its list entry is, and the first failure stops the list.
bool Parser::readAnimations(AcsLocator locator) {
    AcsInput in = section(locator, QStringLiteral("animation list"));
    const std::uint32_t count = in.u32();
    // An entry takes at least 12 bytes: a 4-byte name count and an 8-byte locator.
    if (!in.fits(count, 12, QStringLiteral("the list")))
        return failFrom(in);
    m_file.animations.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const QString name = in.string();
        const AcsLocator at = in.locator();
        if (!in.ok())
            return failFrom(in);
        if (!readAnimation(at, name, i))
            return false;
    }
    return true;
}

bool Parser::readAnimation(AcsLocator locator, const QString& listName, qsizetype index) {
    const QString what = QStringLiteral("animation %1 '%2'").arg(index).arg(listName);
    AcsInput in = section(locator, what);
    // Only a section that exists is charged. A failed one leaves in failed, and the frame-count
    // check below reports it.
    if (in.ok() && !spend(locator.size, what))
        return false;
    Animation animation;
    animation.name = in.string();
    // An empty name inside the section falls back to the list's name.
    if (animation.name.isEmpty())
        animation.name = listName;
    animation.transition = static_cast<TransitionType>(in.u8());
    animation.returnAnimation = in.string();
    const std::uint16_t frames = in.u16();
    // A frame takes at least 10 bytes: four numbers and two empty lists.
    if (!in.fits(frames, 10, QStringLiteral("the frame list")))
        return failFrom(in);
    animation.frames.reserve(frames);
    // The loop stops as soon as a frame's reads fail. The partial frame readFrame then returns is
    // never kept.
    for (std::uint16_t f = 0; f < frames && in.ok(); ++f)
        animation.frames.append(readFrame(in));
    if (!in.ok())
        return failFrom(in);
    // The check is given the numbers of images and sounds read so far, which is why those lists
    // come before the animations. A nonempty result is a sentence naming the problem.
    const QString wrong =
        AnimationCheck::check(animation, m_file.images.size(), m_file.sounds.size());
    if (!wrong.isEmpty())
        return fail(what + QStringLiteral(": ") + wrong);
    m_file.animations.append(std::move(animation));
    return true;
}

// On any failure the frame read so far is returned and the reader stays failed; readAnimation
// checks ok().
Frame Parser::readFrame(AcsInput& in) {
    Frame frame;
    const std::uint16_t images = in.u16();
    // An image entry is a 4-byte index and two 2-byte offsets.
    if (!in.fits(images, 8, QStringLiteral("a frame's image list")))
        return frame;
    for (std::uint16_t i = 0; i < images; ++i) {
        FrameImage image;
        image.imageIndex = in.u32();
        image.x = in.i16();
        image.y = in.i16();
        frame.images.append(image);
    }
    frame.soundIndex = in.u16();
    frame.duration = in.u16();
    frame.exitFrame = in.i16();
    const std::uint8_t branches = in.u8();
    // A branch is two 2-byte numbers.
    if (!in.fits(branches, 4, QStringLiteral("a frame's branch list")))
        return frame;
    for (std::uint8_t b = 0; b < branches; ++b) {
        FrameBranch branch;
        branch.targetFrame = in.u16();
        branch.probability = in.u16();
        frame.branches.append(branch);
    }
    const std::uint8_t overlays = in.u8();
    // An overlay takes at least 14 bytes, its nine fixed fields without a region.
    if (!in.fits(overlays, 14, QStringLiteral("a frame's mouth overlay list")))
        return frame;
    for (std::uint8_t o = 0; o < overlays && in.ok(); ++o) {
        MouthOverlay overlay;
        overlay.shape = static_cast<MouthShape>(in.u8());
        overlay.replaceTopImage = in.boolean();
        overlay.imageIndex = in.u16();
        overlay.unknown = in.u8();
        const bool hasRegion = in.boolean();
        overlay.x = in.i16();
        overlay.y = in.i16();
        overlay.width = in.u16();
        overlay.height = in.u16();
        // The region block follows the fixed fields only when the flag byte was nonzero. It is
        // checked only when it was read whole, so a truncation keeps its own sentence.
        if (hasRegion) {
            overlay.region = in.dataBlock();
            const QString wrong = ImageRegion::check(overlay.region);
            if (in.ok() && !wrong.isEmpty())
                in.fail(QStringLiteral("a mouth overlay's region: ") + wrong);
        }
        frame.overlays.append(overlay);
    }
    return frame;
}

bool Parser::readImages(AcsLocator locator) {
    AcsInput in = section(locator, QStringLiteral("image list"));
    const std::uint32_t count = in.u32();
    // An entry is an 8-byte locator plus a 4-byte checksum.
    if (!in.fits(count, 12, QStringLiteral("the list")))
        return failFrom(in);
    m_file.images.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const AcsLocator at = in.locator();
        in.u32(); // checksum: the algorithm is unknown, so it is not checked
        if (!in.ok())
            return failFrom(in);
        if (!readImage(at, i))
            return false;
    }
    return true;
}

bool Parser::readImage(AcsLocator locator, qsizetype index) {
    const QString what = QStringLiteral("image %1").arg(index);
    AcsInput in = section(locator, what);
    if (in.ok() && !spend(locator.size, what))
        return false;
    CharacterImage image;
    image.unknown = in.u8();
    image.width = in.u16();
    image.height = in.u16();
    const bool compressed = in.boolean();
    const QByteArray data = in.dataBlock();
    if (!in.ok())
        return failFrom(in);
    // Every image is drawn inside the character's frame; a bigger one only costs memory.
    const CharacterInfo& info = m_file.info;
    if (image.width > info.width || image.height > info.height)
        return fail(QStringLiteral("%1: %2 x %3 is larger than the character (%4 x %5)")
                        .arg(what)
                        .arg(image.width)
                        .arg(image.height)
                        .arg(info.width)
                        .arg(info.height));
    // Each stored row is padded to a multiple of four bytes: a 5 x 3 image has a stride of 8 and
    // unpacks to 24 bytes.
    const std::size_t stride = (std::size_t{image.width} + 3) & ~std::size_t{3};
    const std::size_t unpacked = stride * image.height;
    // The budget is charged before decompressing, so it bounds the allocation.
    if (!reserve(unpacked, what))
        return false;
    QByteArray rows;
    if (compressed) {
        QString error;
        // The expected size is passed along, and a failure comes back as a sentence.
        const auto out = Compression::decompress(data, unpacked, &error);
        if (!out)
            return fail(what + QStringLiteral(": ") + error);
        rows = *out;
    } else if (static_cast<std::size_t>(data.size()) < unpacked) {
        return fail(QStringLiteral("%1: %2 bytes of pixels for a %3 x %4 image (need %5)")
                        .arg(what)
                        .arg(data.size())
                        .arg(image.width)
                        .arg(image.height)
                        .arg(unpacked));
    } else {
        rows = data;
    }
    // Rows are stored bottom-up and padded; held top-down and tight.
    image.pixels.resize(static_cast<qsizetype>(std::size_t{image.width} * image.height));
    // Output row y comes from stored row height - 1 - y, and the padding is dropped. With height 3
    // and stride 8, row 0 is copied from offset 16.
    for (std::size_t y = 0; y < image.height; ++y)
        std::copy_n(rows.constData() + (image.height - 1 - y) * stride, image.width,
                    image.pixels.data() + y * image.width);

    // After the pixels come the packed and unpacked sizes of the region. An unpacked size of zero
    // means no region, and a packed size of zero means the region is stored raw.
    const std::uint32_t packedSize = in.u32();
    const std::uint32_t regionSize = in.u32();
    if (in.ok() && regionSize > 0) {
        if (packedSize == 0) {
            image.region = in.bytes(regionSize);
        } else {
            const QByteArray packed = in.bytes(packedSize);
            QString error;
            // If the budget is exceeded, reserve records the failure and the region stays empty.
            // The m_error check below then skips the region check, and the function returns false.
            if (in.ok() && reserve(regionSize, what)) {
                const auto out = Compression::decompress(packed, regionSize, &error);
                if (!out)
                    return fail(what + QStringLiteral(": region: ") + error);
                image.region = *out;
            }
        }
        // The region is checked only when it was fully read or unpacked.
        if (in.ok() && m_error.isEmpty()) {
            const QString wrong = ImageRegion::check(image.region);
            if (!wrong.isEmpty())
                return fail(what + QStringLiteral(": region: ") + wrong);
        }
    }
    if (!in.ok())
        return failFrom(in);
    if (!m_error.isEmpty())
        return false;
    m_file.images.append(std::move(image));
    return true;
}

bool Parser::readSounds(AcsLocator locator) {
    // A size of zero skips the list, whatever its offset.
    if (locator.size == 0)
        return true; // characters without sounds may leave the list out
    AcsInput in = section(locator, QStringLiteral("audio list"));
    const std::uint32_t count = in.u32();
    if (!in.fits(count, 12, QStringLiteral("the list")))
        return failFrom(in);
    m_file.sounds.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const AcsLocator at = in.locator();
        in.u32(); // checksum, not checked
        if (!in.ok())
            return failFrom(in);
        // An empty entry stays as an empty sound, so later sounds keep their indices.
        if (at.size == 0) {
            m_file.sounds.append(QByteArray());
            continue;
        }
        const QString what = QStringLiteral("sound %1").arg(i);
        AcsInput sound = section(at, what);
        if (!sound.ok() || !spend(at.size, what))
            return false;
        // The whole section is the sound's bytes.
        m_file.sounds.append(sound.bytes(sound.remaining()));
    }
    return true;
}

} // namespace

// No size limit applies here; readFile applies MaxFileBytes before reading.
std::optional<CharacterFile> AcsReader::read(const QByteArray& bytes, QString* error) {
    return Parser(bytes).run(error);
}

std::optional<CharacterFile> AcsReader::readFile(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    // The size is checked before readAll, so an oversized file is never loaded.
    if (file.size() > static_cast<qint64>(MaxFileBytes)) {
        if (error)
            *error = QStringLiteral("%1: too large for a character file").arg(path);
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    QString why;
    auto result = read(bytes, &why);
    // Failures from the parser are prefixed with the path.
    if (!result && error)
        *error = QStringLiteral("%1: %2").arg(path, why);
    return result;
}

} // namespace nv::acs
