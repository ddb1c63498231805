/*
 * Serializes a CharacterFile into the layout AcsReader parses, all appended to one AcsOutput, so
 * every offset is a position in the final bytes. The writer puts down the signature and four
 * reserved header locators. It then places the info section with its localized block inside, each
 * animation, each image and each sound. After those come the animation, image and sound lists that
 * point to them, and last the header locators are patched. Images are written compressed or raw
 * according to the Images option.
 */
#include "acs/AcsWriter.h"

#include "acs/AcsOutput.h"
#include "acs/Compression.h"

#include <QSaveFile>

namespace nv::acs {

namespace {

constexpr std::uint32_t Signature = 0xabcdabc3;

// Where a block landed in the output: its offset and byte count. The default {0, 0} is what an
// absent locator reads as.
struct Placed {
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
};

class Writer {
public:
    Writer(const CharacterFile& file, AcsWriter::Images images)
        : m_file(file), m_compress(images == AcsWriter::Images::Compressed) {}
    QByteArray run();

private:
    Placed localized();
    Placed info();
    Placed animation(const Animation& animation);
    Placed image(const CharacterImage& image);
    void frame(const Frame& frame);
    // Records the output's position before and after fn, so the block is everything fn appended. A
    // place() inside another is counted in the outer block's size too.
    template <typename Fn> Placed place(Fn&& fn) {
        Placed p;
        p.offset = m_out.position();
        fn();
        p.size = m_out.position() - p.offset;
        return p;
    }

    const CharacterFile& m_file;
    bool m_compress;
    AcsOutput m_out;
};

// The signature and four zeroed locators take the first 36 bytes, which are patched at the end.
QByteArray Writer::run() {
    m_out.u32(Signature);
    std::uint32_t header[4];
    for (auto& at : header)
        at = m_out.reserveLocator();

    // Blocks are written in this order. Each list entry pairs with its block by index, so
    // animations[i] belongs to m_file.animations[i].
    const Placed infoAt = info();
    QList<Placed> animations;
    for (const Animation& a : m_file.animations)
        animations.append(animation(a));
    QList<Placed> images;
    for (const CharacterImage& i : m_file.images)
        images.append(image(i));
    QList<Placed> sounds;
    for (const QByteArray& s : m_file.sounds)
        sounds.append(place([&] { m_out.raw(s); }));

    // The lists come last, after the data they point to.
    const Placed animationList = place([&] {
        m_out.u32(static_cast<std::uint32_t>(animations.size()));
        for (qsizetype i = 0; i < animations.size(); ++i) {
            m_out.string(m_file.animations[i].name);
            m_out.u32(animations[i].offset);
            m_out.u32(animations[i].size);
        }
    });
    // The image and sound lists share a layout: a count, then an offset, a size and a zero
    // checksum for each entry.
    auto list = [&](const QList<Placed>& items) {
        return place([&] {
            m_out.u32(static_cast<std::uint32_t>(items.size()));
            for (const Placed& p : items) {
                m_out.u32(p.offset);
                m_out.u32(p.size);
                m_out.u32(0); // checksum: readers ignore it
            }
        });
    };
    const Placed imageList = list(images);
    const Placed soundList = list(sounds);
    // The header locators are patched in the order AcsReader expects them: info, animation list,
    // image list, sound list.
    for (auto [at, p] : {std::pair{header[0], infoAt}, std::pair{header[1], animationList},
                         std::pair{header[2], imageList}, std::pair{header[3], soundList}})
        m_out.patchLocator(at, p.offset, p.size);
    return m_out.bytes();
}

// With no entries nothing is written and {0, 0} is returned, which the reader takes as no
// localized block.
Placed Writer::localized() {
    if (m_file.info.localized.isEmpty())
        return {};
    return place([&] {
        m_out.u16(static_cast<std::uint16_t>(m_file.info.localized.size()));
        for (const LocalizedInfo& l : m_file.info.localized) {
            m_out.u16(l.langId);
            m_out.string(l.name);
            m_out.string(l.description);
            m_out.string(l.extraData);
        }
    });
}

// The localized block follows the character info and is counted in its size, where other
// readers of the format look for it.
Placed Writer::info() {
    const CharacterInfo& info = m_file.info;
    return place([&] {
        m_out.u16(info.minorVersion);
        // The major version is always written as 2, the only one AcsReader accepts.
        m_out.u16(2);
        // This locator is patched at the end of the block, once the localized block's place is
        // known.
        const std::uint32_t localizedLocator = m_out.reserveLocator();
        m_out.guid(info.guid);
        m_out.u16(info.width);
        m_out.u16(info.height);
        m_out.u8(info.transparentIndex);
        // The voice and balloon flags must agree with the blocks that follow.
        std::uint32_t flags =
            info.flags & ~(CharacterFlags::VoiceEnabled | CharacterFlags::BalloonEnabled |
                           CharacterFlags::BalloonDisabled);
        // VoiceEnabled is set only when voice data is written. Exactly one of BalloonEnabled and
        // BalloonDisabled is set.
        if (info.voice)
            flags |= CharacterFlags::VoiceEnabled;
        flags |= info.balloon ? CharacterFlags::BalloonEnabled : CharacterFlags::BalloonDisabled;
        m_out.u32(flags);
        m_out.u16(info.animationSetMajor);
        m_out.u16(info.animationSetMinor);
        if (const auto& v = info.voice) {
            m_out.guid(v->engineId);
            m_out.guid(v->modeId);
            m_out.u32(v->speed);
            m_out.u16(v->pitch);
            m_out.boolean(v->extra.has_value());
            if (const auto& e = v->extra) {
                m_out.u16(e->langId);
                m_out.string(e->dialect);
                m_out.u16(e->gender);
                m_out.u16(e->age);
                m_out.string(e->style);
            }
        }
        if (const auto& b = info.balloon) {
            m_out.u8(b->lines);
            m_out.u8(b->charsPerLine);
            // Only the low 24 bits are written, and AcsReader puts the opaque top byte back.
            m_out.u32(b->textColor & 0x00ffffff);
            m_out.u32(b->backgroundColor & 0x00ffffff);
            m_out.u32(b->borderColor & 0x00ffffff);
            m_out.string(b->fontName);
            m_out.i32(b->fontHeight);
            m_out.i32(b->fontWeight);
            m_out.boolean(b->italic);
            m_out.u8(b->unknown);
        }
        m_out.u32(static_cast<std::uint32_t>(info.palette.size()));
        for (std::uint32_t c : info.palette)
            m_out.u32(c & 0x00ffffff);
        // Both blocks are written when either one is nonempty, because the reader reads two blocks
        // after a nonzero byte.
        const bool icon = !info.trayIconMask.isEmpty() || !info.trayIconColor.isEmpty();
        m_out.boolean(icon);
        if (icon) {
            m_out.dataBlock(info.trayIconMask);
            m_out.dataBlock(info.trayIconColor);
        }
        m_out.u16(static_cast<std::uint16_t>(info.states.size()));
        for (const CharacterState& s : info.states) {
            m_out.string(s.name);
            m_out.u16(static_cast<std::uint16_t>(s.animations.size()));
            for (const QString& a : s.animations)
                m_out.string(a);
        }
        // The localized block is written inside this place() call, so it is counted in the info
        // block's size.
        const Placed localizedAt = localized();
        m_out.patchLocator(localizedLocator, localizedAt.offset, localizedAt.size);
    });
}

Placed Writer::animation(const Animation& animation) {
    return place([&] {
        m_out.string(animation.name);
        m_out.u8(static_cast<std::uint8_t>(animation.transition));
        m_out.string(animation.returnAnimation);
        m_out.u16(static_cast<std::uint16_t>(animation.frames.size()));
        for (const Frame& f : animation.frames)
            frame(f);
    });
}

void Writer::frame(const Frame& frame) {
    m_out.u16(static_cast<std::uint16_t>(frame.images.size()));
    for (const FrameImage& i : frame.images) {
        m_out.u32(i.imageIndex);
        m_out.i16(i.x);
        m_out.i16(i.y);
    }
    m_out.u16(frame.soundIndex);
    m_out.u16(frame.duration);
    m_out.i16(frame.exitFrame);
    m_out.u8(static_cast<std::uint8_t>(frame.branches.size()));
    for (const FrameBranch& b : frame.branches) {
        m_out.u16(b.targetFrame);
        m_out.u16(b.probability);
    }
    m_out.u8(static_cast<std::uint8_t>(frame.overlays.size()));
    for (const MouthOverlay& o : frame.overlays) {
        m_out.u8(static_cast<std::uint8_t>(o.shape));
        m_out.boolean(o.replaceTopImage);
        m_out.u16(o.imageIndex);
        m_out.u8(o.unknown);
        // The region flag follows the region's presence, and its data block is written only then,
        // as the reader expects.
        m_out.boolean(!o.region.isEmpty());
        m_out.i16(o.x);
        m_out.i16(o.y);
        m_out.u16(o.width);
        m_out.u16(o.height);
        if (!o.region.isEmpty())
            m_out.dataBlock(o.region);
    }
}

Placed Writer::image(const CharacterImage& image) {
    // Rows go bottom-up, each padded to four bytes.
    const int stride = (image.width + 3) & ~3;
    // The pixels are padded with zeros or cut to exactly width * height bytes, so a short pixel
    // array is never read past.
    const QByteArray pixels = image.pixels.leftJustified(image.width * image.height, '\0', true);
    QByteArray rows(stride * image.height, '\0');
    // Input row y goes to stored row height - 1 - y: for a 5 x 2 image with stride 8, row 0 lands
    // at offset 8.
    for (int y = 0; y < image.height; ++y)
        std::copy_n(pixels.constData() + y * image.width, image.width,
                    rows.data() + (image.height - 1 - y) * stride);
    return place([&] {
        m_out.u8(image.unknown);
        m_out.u16(image.width);
        m_out.u16(image.height);
        m_out.boolean(m_compress);
        m_out.dataBlock(m_compress ? Compression::compress(rows) : rows);
        // A zero region size tells the reader there is no region. A zero packed size with a
        // nonzero region size means the region follows raw.
        if (image.region.isEmpty()) {
            m_out.u32(0);
            m_out.u32(0);
        } else if (m_compress) {
            const QByteArray packed = Compression::compress(image.region);
            m_out.u32(static_cast<std::uint32_t>(packed.size()));
            m_out.u32(static_cast<std::uint32_t>(image.region.size()));
            m_out.raw(packed);
        } else {
            m_out.u32(0);
            m_out.u32(static_cast<std::uint32_t>(image.region.size()));
            m_out.raw(image.region);
        }
    });
}

} // namespace

QByteArray AcsWriter::write(const CharacterFile& file, Images images) {
    return Writer(file, images).run();
}

bool AcsWriter::writeFile(const QString& path, const CharacterFile& file, Images images,
                          QString* error) {
    QSaveFile out(path);
    // QSaveFile writes to a temporary file and replaces path only on commit, so a failed write
    // leaves any existing file as it was.
    if (!out.open(QIODevice::WriteOnly) || out.write(write(file, images)) < 0 || !out.commit()) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, out.errorString());
        return false;
    }
    return true;
}

} // namespace nv::acs
