#pragma once
// Our characters, each a design; the tool draws them all.

#include "Design.h"

#include <QUuid>

namespace nv::makecharacter {

Design olo();
Design tocca();
Design wenna();

// Every character, in the order the tool writes them.
QList<Design> cast();

// A design with its name, the same in every language, its English and German
// descriptions and its id; the rest is the caller's to fill in.
Design named(const QString& name, const QString& english, const QString& german, const QUuid& guid);

// A voice block for a design: mode is the TTS mode id (null: the host's voice), gender
// 0 neutral, 1 female, 2 male; the language is US English.
nv::acs::VoiceInfo voice(const QUuid& mode, std::uint32_t speed, std::uint16_t pitch,
                         std::uint16_t gender);

} // namespace nv::makecharacter
