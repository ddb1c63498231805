#pragma once
// A character on the desktop: its window plays the file's Showing, Hiding, idle and
// Speaking animations, a balloon shows the words as they are spoken and the mouth follows
// the voice.

#include "acs/Character.h"
#include "agent/AgentCharacterView.h"
#include "agent/AnimationPlayer.h"
#include "agent/Balloon.h"
#include "agent/CharacterWindow.h"

#include <QTimer>

#include <memory>

namespace nv::agent {

class AgentWindowView : public AgentCharacterView {
    Q_OBJECT
public:
    explicit AgentWindowView(const acs::Character& character);
    ~AgentWindowView() override;

    void showCharacter(Done done) override;
    void hideCharacter(Done done) override;
    void cancelTransition() override;
    void beginSpeaking(const QString& plainText) override;
    void showWord(qsizetype start, qsizetype length) override;
    void setMouth(acs::MouthShape shape) override;
    void endSpeaking() override;
    void setCommands(const QList<AgentCommand>& commands) override;

    // Whether somebody watches (see Onlookers.h). When nobody does, the way in and out
    // end at once and the mouth and balloon are not drawn while speaking.
    void setWatched(bool watched) { watched_ = watched; }
    bool watched() const { return watched_; }

    CharacterWindow& window() { return *window_; }
    Balloon* balloon() { return balloon_.get(); }

private:
    enum class Transition { None, Showing, Hiding };

    // The animation for a state of the file (first of its list), or the animation of
    // that name; empty when the file has neither.
    QString animationFor(const QString& state) const;
    bool playState(const QString& state);
    void onAnimationFinished();
    void endTransition();
    void rest();

    acs::Character character_;
    std::unique_ptr<CharacterWindow> window_;
    std::unique_ptr<Balloon> balloon_; // null when the file turns the balloon off
    AnimationPlayer player_;
    QTimer idleTimer_;
    QTimer balloonTimer_; // the balloon stays a moment after the words, as a reader expects
    Transition transition_ = Transition::None;
    Done done_;
    bool speaking_ = false;
    bool watched_;
};

} // namespace nv::agent
