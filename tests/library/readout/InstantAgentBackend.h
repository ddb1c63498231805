#pragma once
// A character backend without window or voice: every act ends at once (from the event
// loop). For tests where only the order and number of requests matter.

#include "agent/AgentBackend.h"

#include <QMetaObject>

#include <functional>

namespace nv::agent::test {

class InstantView : public AgentCharacterView {
public:
    void showCharacter(Done done) override { done(); }
    void hideCharacter(Done done) override { done(); }
    void cancelTransition() override {}
    void beginSpeaking(const QString&) override {}
    void showWord(qsizetype, qsizetype) override {}
    void setMouth(nv::acs::MouthShape) override {}
    void endSpeaking() override {}
    void setCommands(const QList<AgentCommand>&) override {}
};

class InstantSpeech : public AgentSpeechOutput {
public:
    bool speak(const QString& taggedText, const QString&, QString*) override {
        ++spoken;
        last = taggedText;
        QMetaObject::invokeMethod(this, &AgentSpeechOutput::finished, Qt::QueuedConnection);
        return true;
    }
    void stop() override {}

    int spoken = 0;
    QString last;
};

class InstantAgentBackend : public AgentBackend {
public:
    bool loadCharacter(const QString&, AgentCharacterParts* parts, QString*) override {
        auto speechPart = std::make_unique<InstantSpeech>();
        speech = speechPart.get();
        parts->view = makeView ? makeView() : std::make_unique<InstantView>();
        parts->speech = std::move(speechPart);
        parts->width = parts->height = 1;
        return true;
    }

    InstantSpeech* speech = nullptr;
    // A view of the test's own in place of the instant one.
    std::function<std::unique_ptr<AgentCharacterView>()> makeView;
};

} // namespace nv::agent::test
