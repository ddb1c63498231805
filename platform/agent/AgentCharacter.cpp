/*
 * Runs a character's Show, Hide and Speak requests one at a time, in queue order. enqueue adds a
 * request, and scheduleNext posts one queued call to startNext, which hands the front request to
 * the view or the speech output. Their callbacks or signals end it through finishCurrent, which
 * schedules the next request. stopAll and retire cut this chain: they empty the queue, bump
 * serial_ so stale window callbacks are ignored, and mark every request interrupted.
 */
#include "agent/AgentCharacter.h"

#include <QMetaObject>
#include <QPointer>

namespace nv::agent {

AgentCharacter::AgentCharacter(QString id, AgentCharacterParts parts, QObject* parent)
    : QObject(parent), id_(std::move(id)), parts_(std::move(parts)) {
    if (parts_.view) {
        connect(parts_.view.get(), &AgentCharacterView::commandChosen, this,
                &AgentCharacter::command);
        connect(parts_.view.get(), &AgentCharacterView::doubleClicked, this,
                &AgentCharacter::dblClick);
    }
    if (parts_.speech) {
        connect(parts_.speech.get(), &AgentSpeechOutput::word, this,
                [this](qsizetype start, qsizetype length) {
                    // Word and mouth events are acted on only while a Speak request runs, so stray
                    // events after a stop are dropped.
                    if (!current_ || current_->kind() != RequestKind::Speak)
                        return;
                    if (parts_.view)
                        parts_.view->showWord(start, length);
                    // Last, and on a copy: whoever listens may stop or unload us.
                    const AgentRequestPtr request = current_;
                    request->reportWord(start, length);
                });
        connect(parts_.speech.get(), &AgentSpeechOutput::mouth, this,
                [this](acs::MouthShape shape) {
                    if (current_ && current_->kind() == RequestKind::Speak && parts_.view)
                        parts_.view->setMouth(shape);
                });
        connect(parts_.speech.get(), &AgentSpeechOutput::started, this,
                &AgentCharacter::speechStarted);
        connect(parts_.speech.get(), &AgentSpeechOutput::finished, this, [this] {
            if (current_ && current_->kind() == RequestKind::Speak)
                finishCurrent(RequestStatus::Complete);
        });
        // The reason is stored before the status changes, so a waiter woken by the failure can
        // already read it.
        connect(parts_.speech.get(), &AgentSpeechOutput::failed, this,
                [this](const QString& reason) {
                    if (current_ && current_->kind() == RequestKind::Speak) {
                        current_->setFailure(reason);
                        finishCurrent(RequestStatus::Failed);
                    }
                });
    }
}

AgentCharacter::~AgentCharacter() {
    retire();
}

// Names compare case-insensitively, so "Open" and "open" clash; the view always receives the whole
// list after an addition.
bool AgentCharacter::addCommand(const AgentCommand& command) {
    for (const AgentCommand& existing : commands_) {
        if (existing.name.compare(command.name, Qt::CaseInsensitive) == 0)
            return false;
    }
    commands_.append(command);
    if (parts_.view)
        parts_.view->setCommands(commands_);
    return true;
}

AgentRequestPtr AgentCharacter::show() {
    return enqueue(RequestKind::Show, {});
}

AgentRequestPtr AgentCharacter::hide() {
    return enqueue(RequestKind::Hide, {});
}

AgentRequestPtr AgentCharacter::speak(const QString& text) {
    return enqueue(RequestKind::Speak, text);
}

qsizetype AgentCharacter::queuedCount() const {
    return static_cast<qsizetype>(queue_.size()) + (current_ ? 1 : 0);
}

AgentRequestPtr AgentCharacter::enqueue(RequestKind kind, const QString& text) {
    auto request = std::make_shared<AgentRequest>(kind, text);
    // After retire, requests fail at once and are never queued.
    if (retired_) {
        request->setStatus(RequestStatus::Failed);
        return request;
    }
    queue_.push_back(request);
    scheduleNext();
    return request;
}

void AgentCharacter::scheduleNext() {
    // Requests start from the event loop, never inside the call that made them, so a
    // caller always sees its request pending first and completions never nest.
    if (scheduled_ || current_ || queue_.empty())
        return;
    // The flag limits a burst of requests to one posted call. It stays set across stopAll, so a
    // request made after a stop is picked up by the call already posted.
    scheduled_ = true;
    QMetaObject::invokeMethod(this, &AgentCharacter::startNext, Qt::QueuedConnection);
}

void AgentCharacter::startNext() {
    scheduled_ = false;
    // Checked again because stopAll or retire may have run between posting and this call.
    if (current_ || queue_.empty() || retired_)
        return;
    current_ = queue_.front();
    queue_.pop_front();
    current_->setStatus(RequestStatus::InProgress);
    // A done callback acts only when the character still exists, its serial matches and a request
    // runs, so a transition that stopAll cancelled cannot complete a later request.
    const quint64 serial = ++serial_;
    QPointer<AgentCharacter> self(this);
    auto doneFor = [self, serial](bool showing) {
        return [self, serial, showing] {
            if (!self || self->serial_ != serial || !self->current_)
                return;
            self->visible_ = showing;
            self->finishCurrent(RequestStatus::Complete);
        };
    };

    switch (current_->kind()) {
    case RequestKind::Show:
        // Showing an already visible character, or one without a view, completes at once with no
        // transition; Hide mirrors this.
        if (visible_ || !parts_.view) {
            visible_ = true;
            finishCurrent(RequestStatus::Complete);
        } else {
            parts_.view->showCharacter(doneFor(true));
        }
        break;
    case RequestKind::Hide:
        if (!visible_ || !parts_.view) {
            visible_ = false;
            finishCurrent(RequestStatus::Complete);
        } else {
            parts_.view->hideCharacter(doneFor(false));
        }
        break;
    case RequestKind::Speak: {
        QString error;
        // With no speech output, or a refused speak, the request ends as Failed and the view gets
        // no speaking pose.
        if (!parts_.speech || !parts_.speech->speak(current_->text(), ttsModeId_, &error)) {
            finishCurrent(RequestStatus::Failed);
            break;
        }
        if (parts_.view)
            parts_.view->beginSpeaking(parts_.speech->shownText(current_->text()));
        break;
    }
    }
}

void AgentCharacter::finishCurrent(RequestStatus status) {
    AgentRequestPtr request = std::move(current_);
    current_.reset();
    if (request->kind() == RequestKind::Speak && parts_.view)
        parts_.view->endSpeaking();
    // Scheduled before the status change, so the queue keeps moving however a woken waiter reacts.
    scheduleNext();
    // Last: a waiter woken here may make new requests or unload us.
    request->setStatus(status);
}

void AgentCharacter::stopAll() {
    std::deque<AgentRequestPtr> dropped;
    dropped.swap(queue_);
    AgentRequestPtr running = std::move(current_);
    current_.reset();
    // Invalidates the serial captured by a running show or hide callback.
    ++serial_;
    if (running) {
        switch (running->kind()) {
        case RequestKind::Speak:
            if (parts_.speech)
                parts_.speech->stop();
            if (parts_.view)
                parts_.view->endSpeaking();
            break;
        case RequestKind::Show:
        case RequestKind::Hide:
            // The window takes its final state at once.
            visible_ = running->kind() == RequestKind::Show;
            if (parts_.view)
                parts_.view->cancelTransition();
            break;
        }
        // The running request becomes Interrupted first, then the dropped ones in queue order.
        running->setStatus(RequestStatus::Interrupted);
    }
    for (const AgentRequestPtr& request : dropped)
        request->setStatus(RequestStatus::Interrupted);
}

void AgentCharacter::retire() {
    if (retired_)
        return;
    // Set before stopAll, so anything a woken waiter enqueues fails instead of running.
    retired_ = true;
    stopAll();
    if (parts_.view && visible_) {
        // Starting a hide and cancelling it at once leaves the window in its hidden final state
        // without waiting for the way out.
        parts_.view->cancelTransition();
        parts_.view->hideCharacter([] {});
        parts_.view->cancelTransition();
    }
    visible_ = false;
}

} // namespace nv::agent
