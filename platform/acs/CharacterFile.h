#pragma once
// Everything a character file holds, as read by AcsReader and written by AcsWriter.

#include "acs/Animation.h"
#include "acs/CharacterImage.h"
#include "acs/CharacterInfo.h"

#include <QByteArray>
#include <QList>

namespace nv::acs {

struct CharacterFile {
    CharacterInfo info;
    QList<Animation> animations;
    QList<CharacterImage> images;
    QList<QByteArray> sounds; // complete RIFF WAVE files
    bool operator==(const CharacterFile&) const = default;
};

} // namespace nv::acs
