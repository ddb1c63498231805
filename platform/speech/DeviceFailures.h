#pragma once
// Why a sound device stopped a read-out, in the words the log and the tools show.

#include <QString>

namespace nv::speech {

inline QString deviceNotOpened() {
    return QStringLiteral("the sound device could not be opened");
}
inline QString serverNotAnswering() {
    return QStringLiteral("the sound server did not answer");
}
inline QString deviceLost() {
    return QStringLiteral("the sound device was lost while playing");
}
inline QString deviceStalled() {
    return QStringLiteral("the sound device was lost (it stopped taking sound)");
}

} // namespace nv::speech
