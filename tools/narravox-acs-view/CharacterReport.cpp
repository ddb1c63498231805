/*
 * Turns a loaded character into the text printed for --info, written through a QTextStream into
 * one QString. The file's header facts from CharacterInfo come first, then the states, then each
 * animation with one block per frame, then the images and sounds by index. The helpers hex,
 * transition and frame format the parts that need more than a single field. Optional parts such as
 * the voice, the balloon, the tray icon, mouth overlays, frame exits and frame sounds are written
 * only when present.
 */
#include "CharacterReport.h"

#include "acs/ImageRegion.h"

#include <QTextStream>

namespace nv::acsview {

using namespace nv::acs;

namespace {

QString hex(std::uint32_t v, int width) {
    // The width pads with zeros, so hex(0x1a, 8) gives "0x0000001a".
    return QStringLiteral("0x%1").arg(v, width, 16, QLatin1Char('0'));
}

QString transition(const Animation& a) {
    switch (a.transition) {
    case TransitionType::ReturnAnimation:
        return QStringLiteral("return to '%1'").arg(a.returnAnimation);
    case TransitionType::ExitBranches:
        return QStringLiteral("exit branches");
    case TransitionType::None:
        return QStringLiteral("none");
    }
    // Reached only for a value outside the three listed kinds, which is then printed as its
    // number.
    return QStringLiteral("unknown (%1)").arg(static_cast<int>(a.transition));
}

void frame(QTextStream& out, int index, const Frame& f) {
    // The duration is multiplied by 10 to give milliseconds, so a stored duration of 15 prints as
    // "150 ms".
    out << "    frame " << index << ": " << f.duration * 10 << " ms";
    // A negative exit frame means the frame has none and nothing is printed.
    if (f.exitFrame >= 0)
        out << ", exit to " << f.exitFrame;
    if (f.soundIndex != NoSound)
        out << ", sound " << f.soundIndex;
    for (const FrameBranch& b : f.branches)
        out << ", " << b.probability << "% to " << b.targetFrame;
    out << "\n      images:";
    for (const FrameImage& i : f.images)
        out << " " << i.imageIndex << "@(" << i.x << "," << i.y << ")";
    if (!f.overlays.isEmpty()) {
        out << "\n      mouths:";
        for (const MouthOverlay& o : f.overlays)
            out << " " << static_cast<int>(o.shape) << (o.replaceTopImage ? "=" : "+")
                << o.imageIndex << "@(" << o.x << "," << o.y << ")";
    }
    out << "\n";
}

} // namespace

QString characterReport(const Character& character) {
    const CharacterFile& file = character.file();
    const CharacterInfo& info = file.info;
    QString text;
    QTextStream out(&text);
    out << "version " << info.majorVersion << "." << info.minorVersion << "\n";
    out << "guid " << info.guid.toString() << "\n";
    out << "size " << info.width << " x " << info.height << ", transparent index "
        << info.transparentIndex << ", " << info.palette.size() << " colours\n";
    out << "flags " << hex(info.flags, 8) << ", animation set " << info.animationSetMajor << "."
        << info.animationSetMinor << "\n";
    for (const LocalizedInfo& l : info.localized)
        out << "name [" << l.langId << "] " << l.name << ": " << l.description << "\n";
    // The voice line appears only when the file has voice data; language and gender are added only
    // when its extra part is present too.
    if (const auto& v = info.voice) {
        out << "voice engine " << v->engineId.toString() << " mode " << v->modeId.toString()
            << " speed " << v->speed << " pitch " << v->pitch;
        if (v->extra)
            out << " language " << v->extra->langId << " gender " << v->extra->gender;
        out << "\n";
    }
    if (const auto& b = info.balloon)
        out << "balloon " << b->lines << " lines of " << b->charsPerLine << " characters, font '"
            << b->fontName << "' " << b->fontHeight << "\n";
    if (!info.trayIconColor.isEmpty())
        out << "tray icon " << info.trayIconColor.size() << " bytes\n";
    out << "states " << info.states.size() << "\n";
    for (const CharacterState& s : info.states)
        out << "  " << s.name << ": " << s.animations.join(QStringLiteral(", ")) << "\n";
    out << "animations " << file.animations.size() << "\n";
    for (const Animation& a : file.animations) {
        out << "  " << a.name << " (" << a.frames.size() << " frames, " << transition(a) << ")\n";
        // The index is qsizetype and is narrowed to the int that frame() takes.
        for (qsizetype i = 0; i < a.frames.size(); ++i)
            frame(out, static_cast<int>(i), a.frames[i]);
    }
    out << "images " << file.images.size() << "\n";
    for (qsizetype i = 0; i < file.images.size(); ++i) {
        const CharacterImage& image = file.images[i];
        out << "  " << i << ": " << image.width << " x " << image.height << ", region of "
            << ImageRegion::rectangles(image.region).size() << " rectangles\n";
    }
    out << "sounds " << file.sounds.size() << "\n";
    for (qsizetype i = 0; i < file.sounds.size(); ++i)
        out << "  " << i << ": " << file.sounds[i].size() << " bytes"
            << (file.sounds[i].startsWith("RIFF") ? "" : " (not a WAVE file)") << "\n";
    return text;
}

} // namespace nv::acsview
