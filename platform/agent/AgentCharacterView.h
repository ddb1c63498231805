#pragma once
// What a loaded character needs from its presentation (the desktop window, or a test
// double): appear, disappear, show what is being said, and report the user's clicks.

#include "acs/MouthShape.h"
#include "agent/AgentCommand.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

namespace nv::agent {

class AgentCharacterView : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void()>;

    // Plays the way in (or out) and calls done once the character is fully shown
    // (hidden). done may be called before the function returns.
    virtual void showCharacter(Done done) = 0;
    virtual void hideCharacter(Done done) = 0;
    // Ends a running show or hide at once in its final state; its done is not called.
    virtual void cancelTransition() = 0;

    // The speaking pose and balloon for a text without speech tags.
    virtual void beginSpeaking(const QString& plainText) = 0;
    // The word being spoken, as a range of the text given to beginSpeaking.
    virtual void showWord(qsizetype start, qsizetype length) = 0;
    // Mouth shapes of the character file: 0 closed ... 6 narrow.
    virtual void setMouth(acs::MouthShape shape) = 0;
    virtual void endSpeaking() = 0;

    virtual void setCommands(const QList<AgentCommand>& commands) = 0;

signals:
    void commandChosen(const QString& name);
    void doubleClicked(int button, int shift, int x, int y);
};

} // namespace nv::agent
