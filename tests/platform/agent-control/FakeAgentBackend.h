/*
 * Every view and voice the backend makes writes into the backend's single FakeLog, so acts from
 * all loaded characters land in one ordered list. A show or hide keeps its completion in the log
 * until finishTransition calls it or cancelTransition drops it. Speech logs the request and ends
 * only when the test calls finish or fail on it. lastView and lastSpeech point at the parts of the
 * latest load, which are owned by whoever takes them from AgentCharacterParts.
 */
#pragma once
// A character backend whose window and voice finish only when the test says so, and
// which records what the character asked of them.

#include "agent/AgentBackend.h"

#include <QStringList>

#include <functional>

namespace nv::agent::test {

struct FakeLog {
    QStringList acts;
    // Holds at most one completion: a new show or hide replaces an unfinished one.
    AgentCharacterView::Done pendingTransition;
    bool speaking = false;
    QList<AgentCommand> commands;
};

class FakeView : public AgentCharacterView {
public:
    explicit FakeView(FakeLog* log) : log_(log) {}
    void showCharacter(Done done) override { begin("show", std::move(done)); }
    void hideCharacter(Done done) override { begin("hide", std::move(done)); }
    void cancelTransition() override {
        log_->acts << "cancel";
        log_->pendingTransition = nullptr;
    }
    void beginSpeaking(const QString& plainText) override { log_->acts << "balloon " + plainText; }
    void showWord(qsizetype start, qsizetype length) override {
        log_->acts << QStringLiteral("word %1 %2").arg(start).arg(length);
    }
    void setMouth(acs::MouthShape shape) override {
        log_->acts << QStringLiteral("mouth %1").arg(int(shape));
    }
    void endSpeaking() override { log_->acts << "balloon end"; }
    // Keeps only the latest list the view was given.
    void setCommands(const QList<AgentCommand>& commands) override { log_->commands = commands; }

private:
    void begin(const QString& act, Done done) {
        log_->acts << act;
        log_->pendingTransition = std::move(done);
    }
    FakeLog* log_;
};

class FakeSpeech : public AgentSpeechOutput {
public:
    explicit FakeSpeech(FakeLog* log) : log_(log) {}
    // Succeeds without emitting anything, so the request stays running until finish or fail is
    // called.
    bool speak(const QString& taggedText, const QString& modeId, QString* error) override {
        if (taggedText.contains(QStringLiteral("unsayable"))) {
            *error = QStringLiteral("no voice");
            return false;
        }
        log_->acts << QStringLiteral("say %1 [%2]").arg(taggedText, modeId);
        log_->speaking = true;
        return true;
    }
    void stop() override {
        log_->acts << "silence";
        log_->speaking = false;
    }
    void finish() {
        log_->speaking = false;
        emit finished();
    }
    void fail(const QString& reason = QStringLiteral("the sound device was lost")) {
        log_->speaking = false;
        emit failed(reason);
    }

private:
    FakeLog* log_;
};

class FakeAgentBackend : public AgentBackend {
public:
    bool loadCharacter(const QString& path, AgentCharacterParts* parts, QString* error) override {
        // Only the extension is checked; no file is read.
        if (!path.endsWith(QStringLiteral(".acs"))) {
            *error = QStringLiteral("not a character file");
            return false;
        }
        auto view = std::make_unique<FakeView>(&log);
        auto speech = std::make_unique<FakeSpeech>(&log);
        lastView = view.get();
        lastSpeech = speech.get();
        parts->view = std::move(view);
        parts->speech = std::move(speech);
        parts->name = QStringLiteral("Fake");
        parts->width = 128;
        parts->height = 128;
        return true;
    }

    // Lets the running show or hide arrive at its end.
    void finishTransition() {
        // Cleared before the call, so a completion that starts another show or hide keeps the new
        // one stored.
        auto done = std::exchange(log.pendingTransition, nullptr);
        if (done)
            done();
    }

    FakeLog log;
    FakeView* lastView = nullptr;
    FakeSpeech* lastSpeech = nullptr;
};

} // namespace nv::agent::test
