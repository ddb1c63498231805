#pragma once
// A short rising tone as an 8-bit PCM WAVE file, the sound of appearing.

#include <QByteArray>

namespace nv::makecharacter {

QByteArray chirp();

} // namespace nv::makecharacter
