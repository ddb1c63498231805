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

namespace nv::makecharacter {

struct Step {
    Pose pose;
    int duration = 10; // hundredths of a second
    int exitFrame = -1;
    QList<nv::acs::FrameBranch> branches;
    int sound = -1;
};

class Builder {
public:
    explicit Builder(const Design& design);

    nv::acs::Animation animation(const QString& name, nv::acs::TransitionType transition,
                                 const QList<Step>& steps, const QString& returnTo = {});
    int addSound(const QByteArray& wave);
    // The images and sounds gathered so far go into file; info is the caller's.
    void finish(nv::acs::CharacterFile& file) const;

    const Palette& palette() const { return m_palette; }

private:
    nv::acs::Frame frame(const Step& step);
    std::optional<nv::acs::FrameImage> layer(const QImage& drawn);

    Artist m_artist;
    Palette m_palette;
    QList<nv::acs::CharacterImage> m_images;
    QList<QByteArray> m_sounds;
    QHash<QByteArray, std::uint32_t> m_known;
    QList<nv::acs::MouthOverlay> m_mouths; // at lift 0
};

} // namespace nv::makecharacter
