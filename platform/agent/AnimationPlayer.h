#pragma once
// Plays a character's animations on a Qt timer: one frameChanged per shown frame, sounds
// as frames ask for them, mouth overlays while speaking, animationFinished at the end.

#include "acs/AnimationSequencer.h"
#include "acs/Character.h"
#include "acs/FrameRenderer.h"

#include <QImage>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

namespace nv::agent {

class AnimationPlayer : public QObject {
    Q_OBJECT
public:
    explicit AnimationPlayer(acs::Character character, QObject* parent = nullptr);
    ~AnimationPlayer() override;

    // Starts an animation by case-insensitive name, replacing the one playing (which
    // ends without animationFinished). False when the character has no such animation.
    bool play(const QString& name);
    // Leaves the current animation through its exit branches; animationFinished follows.
    void stop();
    // Ends at once on the current frame, without animationFinished.
    void abort();

    bool isPlaying() const { return m_sequencer != nullptr; }
    QString currentAnimation() const;
    int currentFrame() const;
    QImage currentImage() const { return m_image; }

    // While speaking, frames show the overlay for the mouth shape (closed by default);
    // the last frame shown keeps following the mouth after its animation has ended.
    void setSpeaking(bool speaking);
    void setMouthShape(acs::MouthShape shape);
    bool isSpeaking() const { return m_speaking; }

    // 0..99 for the branches; tests make it predictable.
    void setRandomSource(std::function<int()> roll);

    const acs::Character& character() const { return m_renderer.character(); }

signals:
    void frameChanged(const QImage& image);
    void soundRequested(int soundIndex); // index into the character's sounds
    void animationFinished(const QString& name);

private:
    void start(const acs::Animation* animation);
    void showCurrent(bool newFrame);
    void onTimeout();
    void finish();

    acs::FrameRenderer m_renderer;
    QTimer m_timer;
    const acs::Animation* m_animation = nullptr;
    const acs::Frame* m_shown = nullptr; // stays valid: the character's data is shared
    std::unique_ptr<acs::AnimationSequencer> m_sequencer;
    QString m_requested; // the name play() was given, reported when finished
    int m_returnHops = 0;
    bool m_speaking = false;
    acs::MouthShape m_mouth = acs::MouthShape::Closed;
    QImage m_image;
    std::function<int()> m_roll;
};

} // namespace nv::agent
