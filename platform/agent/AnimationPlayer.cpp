/*
 * Plays one animation at a time: play() finds it by name, and start() builds a sequencer over it
 * with the random roll for its branches. Each shown frame is rendered, with the mouth overlay
 * while speaking, and arms the single-shot timer for that frame's duration; the timer advances the
 * sequencer to the next frame. When the sequencer ends, finish() follows a return animation up to
 * MaxReturnHops times, then reports the name that play() was given.
 */
#include "agent/AnimationPlayer.h"

#include <QRandomGenerator>

namespace nv::agent {

namespace {
// Return animations that name each other must not bounce for ever.
constexpr int MaxReturnHops = 8;
} // namespace

AnimationPlayer::AnimationPlayer(acs::Character character, QObject* parent)
    : QObject(parent), m_renderer(std::move(character)),
      m_roll([] { return static_cast<int>(QRandomGenerator::global()->bounded(100)); }) {
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &AnimationPlayer::onTimeout);
}

AnimationPlayer::~AnimationPlayer() = default;

bool AnimationPlayer::play(const QString& name) {
    const acs::Animation* animation = character().animation(name);
    if (!animation)
        return false;
    m_requested = animation->name;
    // Each play() gets its own budget of return hops.
    m_returnHops = 0;
    start(animation);
    return true;
}

void AnimationPlayer::start(const acs::Animation* animation) {
    m_timer.stop();
    m_animation = animation;
    m_sequencer = std::make_unique<acs::AnimationSequencer>(*animation, m_roll);
    // A sequencer that cannot begin ends the animation at once, return animation included.
    if (m_sequencer->begin())
        showCurrent(true);
    else
        finish();
}

void AnimationPlayer::stop() {
    if (!m_sequencer)
        return;
    // The sequencer is switched to its exit path, and the next step is taken now rather than after
    // the current frame's time.
    m_sequencer->leave();
    m_timer.stop();
    onTimeout();
}

void AnimationPlayer::abort() {
    m_timer.stop();
    // m_shown is kept, so the last frame still redraws with the mouth while speaking.
    m_sequencer.reset();
}

QString AnimationPlayer::currentAnimation() const {
    return m_animation ? m_animation->name : QString();
}

int AnimationPlayer::currentFrame() const {
    return m_sequencer ? m_sequencer->current() : -1;
}

void AnimationPlayer::setSpeaking(bool speaking) {
    if (m_speaking == speaking)
        return;
    m_speaking = speaking;
    showCurrent(false);
}

void AnimationPlayer::setMouthShape(acs::MouthShape shape) {
    if (m_mouth == shape)
        return;
    m_mouth = shape;
    if (m_speaking)
        showCurrent(false);
}

void AnimationPlayer::setRandomSource(std::function<int()> roll) {
    m_roll = std::move(roll);
}

void AnimationPlayer::showCurrent(bool newFrame) {
    if (newFrame && m_animation && m_sequencer)
        m_shown = &m_animation->frames[m_sequencer->current()];
    if (!m_shown)
        return;
    const acs::Frame& frame = *m_shown;
    m_image = m_renderer.render(frame, m_speaking ? std::optional(m_mouth) : std::nullopt);
    if (newFrame) {
        // Durations are in tens of milliseconds: a duration of 5 shows the frame for 50 ms.
        m_timer.start(frame.duration * 10);
        // Sound indexes outside the character's sound list are ignored.
        if (frame.soundIndex != acs::NoSound && frame.soundIndex < character().file().sounds.size())
            emit soundRequested(frame.soundIndex);
    }
    emit frameChanged(m_image);
}

void AnimationPlayer::onTimeout() {
    if (!m_sequencer)
        return;
    if (m_sequencer->advance())
        showCurrent(true);
    else
        finish();
}

void AnimationPlayer::finish() {
    m_sequencer.reset();
    // An animation that ends by returning plays its return animation first.
    if (m_animation && m_animation->transition == acs::TransitionType::ReturnAnimation &&
        m_returnHops < MaxReturnHops) {
        if (const acs::Animation* back = character().animation(m_animation->returnAnimation)) {
            ++m_returnHops;
            start(back);
            return;
        }
    }
    // Reports the requested name, even when a return animation was the last to play.
    emit animationFinished(m_requested);
}

} // namespace nv::agent
