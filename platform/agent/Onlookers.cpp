/*
 * Decides whether anyone sees the animations: nobody does on Qt's offscreen or minimal platform,
 * or when the speech audio target is a WAV file.
 */
#include "agent/Onlookers.h"

#include <QGuiApplication>

namespace nv::agent {

bool someoneWatches(QStringView platformName, speech::AudioTarget::Kind audio) {
    const bool drawnOffScreen = platformName == u"offscreen" || platformName == u"minimal";
    return !drawnOffScreen && audio != speech::AudioTarget::Kind::Wav;
}

bool someoneWatches() {
    return someoneWatches(QGuiApplication::platformName(),
                          speech::AudioTarget::fromEnvironment().kind);
}

} // namespace nv::agent
