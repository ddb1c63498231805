#pragma once
// Turns drawn poses into frames of a character file: layers cropped to what they cover,
// identical images stored once, mouth overlays on every speakable frame.

#include "Artist.h"
#include "Palette.h"
#include "Pose.h"

#include "acs/CharacterFile.h"

#include <QHash>
#include <QImage>
#include <optional>

namespace nv::makechar {

struct Step {
    Pose pose;
    int duration = 10; // hundredths of a second
    int exitFrame = -1;
    QList<nv::agent::FrameBranch> branches;
    int sound = -1;
};

class Builder {
public:
    explicit Builder(const Design& design);

    nv::agent::Animation animation(const QString& name, nv::agent::TransitionType transition,
                                   const QList<Step>& steps, const QString& returnTo = {});
    int addSound(const QByteArray& wave);
    // The images and sounds gathered so far go into file; info is the caller's.
    void finish(nv::agent::CharacterFile& file) const;

    const Palette& palette() const { return m_palette; }

private:
    nv::agent::Frame frame(const Step& step);
    std::optional<nv::agent::FrameImage> layer(const QImage& drawn);

    Artist m_artist;
    Palette m_palette;
    QList<nv::agent::CharacterImage> m_images;
    QList<QByteArray> m_sounds;
    QHash<QByteArray, std::uint32_t> m_known;
    QList<nv::agent::MouthOverlay> m_mouths; // at lift 0
};

} // namespace nv::makechar
