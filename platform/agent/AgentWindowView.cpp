/*
 * Puts a character on screen through an AnimationPlayer that feeds frames to a CharacterWindow,
 * with an optional Balloon beside it. Showing and hiding are transitions: the matching animation
 * plays, and its animationFinished (or an immediate end when nobody watches or the file lacks it)
 * runs endTransition and the stored Done callback. Speaking runs as beginSpeaking, then showWord
 * and setMouth per event, then endSpeaking. Meanwhile the Speaking animation is replayed as each
 * one ends. Two single-shot timers do the waiting: one plays an idle animation some time after
 * each return to rest, the other hides the balloon a moment after speech ends.
 */
#include "agent/AgentWindowView.h"

#include "agent/Onlookers.h"

#include <QGuiApplication>
#include <QScreen>

namespace nv::agent {

namespace {

// Single-shot, restarted by rest(), so the idle animation comes 12 s after each return to rest;
// when it ends, onAnimationFinished rests again and rearms the timer.
constexpr int IdleEveryMs = 12000;
constexpr int BalloonLingersMs = 700;

BalloonStyle balloonStyle(const acs::BalloonInfo& info) {
    BalloonStyle style;
    style.lines = std::max(1, int(info.lines));
    style.charsPerLine = std::max(8, int(info.charsPerLine));
    style.text = QColor::fromRgb(info.textColor);
    style.background = QColor::fromRgb(info.backgroundColor);
    style.border = QColor::fromRgb(info.borderColor);
    if (!info.fontName.isEmpty())
        style.font.setFamily(info.fontName);
    if (info.fontHeight != 0)
        style.font.setPixelSize(std::clamp(std::abs(info.fontHeight), 6, 72));
    style.font.setWeight(info.fontWeight >= 600 ? QFont::Bold : QFont::Normal);
    style.font.setItalic(info.italic);
    return style;
}

} // namespace

AgentWindowView::AgentWindowView(const acs::Character& character)
    : character_(character), window_(std::make_unique<CharacterWindow>(character.size())),
      player_(character), watched_(someoneWatches()) {
    // With the balloon off, balloon_ stays null, and every balloon use below checks for that.
    const bool balloonOff = character.file().info.flags & acs::CharacterFlags::BalloonDisabled;
    if (!balloonOff)
        balloon_ = std::make_unique<Balloon>(
            balloonStyle(character.balloon().value_or(acs::BalloonInfo{})));

    // Start near the lower right corner of the screen, like a desktop helper.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Keeps a 40 px margin from the right and bottom edges of the screen's available area.
        window_->move(area.right() - window_->width() - 40, area.bottom() - window_->height() - 40);
    }

    connect(&player_, &AnimationPlayer::frameChanged, window_.get(), &CharacterWindow::setFrame);
    connect(&player_, &AnimationPlayer::animationFinished, this,
            &AgentWindowView::onAnimationFinished);
    connect(window_.get(), &CharacterWindow::commandChosen, this,
            &AgentCharacterView::commandChosen);
    connect(window_.get(), &CharacterWindow::doubleClicked, this,
            &AgentCharacterView::doubleClicked);
    // The balloon follows the window while it is dragged.
    connect(window_.get(), &CharacterWindow::moved, this, [this] {
        if (balloon_)
            balloon_->placeBeside(window_->frameGeometry());
    });

    balloonTimer_.setSingleShot(true);
    balloonTimer_.setInterval(BalloonLingersMs);
    connect(&balloonTimer_, &QTimer::timeout, this, [this] {
        if (balloon_)
            balloon_->hide();
    });
    idleTimer_.setSingleShot(true);
    idleTimer_.setInterval(IdleEveryMs);
    connect(&idleTimer_, &QTimer::timeout, this, [this] {
        // Skipped during a transition, while speaking or while hidden; the timer then stays
        // stopped until the next rest().
        if (transition_ == Transition::None && !speaking_ && window_->isVisible())
            playState(QStringLiteral("IdlingLevel1"));
    });
}

AgentWindowView::~AgentWindowView() {
    player_.abort();
}

// Takes the first name in the state's list that the file really has; failing that, an animation
// named like the state itself.
QString AgentWindowView::animationFor(const QString& state) const {
    for (const QString& name : character_.stateAnimations(state)) {
        if (character_.animation(name))
            return name;
    }
    return character_.animation(state) ? state : QString();
}

bool AgentWindowView::playState(const QString& state) {
    const QString name = animationFor(state);
    return !name.isEmpty() && player_.play(name);
}

void AgentWindowView::showCharacter(Done done) {
    done_ = std::move(done);
    transition_ = Transition::Showing;
    window_->show();
    // With nobody watching, or no Showing animation, the transition ends here, so done runs before
    // showCharacter returns.
    if (!watched_ || !playState(QStringLiteral("Showing")))
        endTransition();
}

void AgentWindowView::hideCharacter(Done done) {
    done_ = std::move(done);
    transition_ = Transition::Hiding;
    idleTimer_.stop();
    balloonTimer_.stop();
    if (balloon_)
        balloon_->hide();
    // As with showing: the window hides and done runs at once when nothing is played.
    if (!watched_ || !playState(QStringLiteral("Hiding")))
        endTransition();
}

void AgentWindowView::cancelTransition() {
    if (transition_ == Transition::None)
        return;
    // abort() emits no animationFinished, so the transition is ended here; done_ is cleared first,
    // so the cancelled request's callback is never run.
    player_.abort();
    done_ = nullptr;
    endTransition();
}

void AgentWindowView::onAnimationFinished() {
    if (transition_ != Transition::None) {
        endTransition();
        return;
    }
    // Mouth overlays are drawn on a playing frame: keep one playing while speaking.
    if (speaking_ &&
        (playState(QStringLiteral("Speaking")) || playState(QStringLiteral("RestPose"))))
        return;
    rest();
}

void AgentWindowView::endTransition() {
    // Both values are taken before done() runs, so a callback that starts a new transition keeps
    // its own state and Done.
    const Transition ended = std::exchange(transition_, Transition::None);
    if (ended == Transition::Hiding) {
        window_->hide();
        balloonTimer_.stop();
        if (balloon_)
            balloon_->hide();
    } else if (ended == Transition::Showing) {
        rest();
    }
    if (Done done = std::exchange(done_, nullptr))
        done();
}

void AgentWindowView::rest() {
    // IdlingLevel1 is tried only when nothing has been drawn yet; otherwise the window keeps its
    // last frame.
    if (!playState(QStringLiteral("RestPose")) && window_->frame().isNull())
        playState(QStringLiteral("IdlingLevel1"));
    idleTimer_.start();
}

void AgentWindowView::beginSpeaking(const QString& plainText) {
    speaking_ = true;
    // Stops an idle animation from cutting in and the lingering balloon from hiding the new text.
    idleTimer_.stop();
    balloonTimer_.stop();
    player_.setSpeaking(true);
    player_.setMouthShape(acs::MouthShape::Closed);
    // During a transition its animation keeps playing; onAnimationFinished chooses Speaking once
    // the transition is over.
    if (transition_ == Transition::None && !playState(QStringLiteral("Speaking")))
        playState(QStringLiteral("RestPose"));
    if (balloon_) {
        balloon_->setText(plainText);
        balloon_->placeBeside(window_->frameGeometry());
        if (window_->isVisible())
            balloon_->show();
    }
}

void AgentWindowView::showWord(qsizetype start, qsizetype length) {
    // The balloon shows through the end of the word: a word at 6 with length 5 shows 11
    // characters.
    if (balloon_ && watched_)
        balloon_->showUpTo(start + length);
}

void AgentWindowView::setMouth(acs::MouthShape shape) {
    if (watched_)
        player_.setMouthShape(shape);
}

void AgentWindowView::endSpeaking() {
    speaking_ = false;
    player_.setMouthShape(acs::MouthShape::Closed);
    player_.setSpeaking(false);
    // The balloon stays for BalloonLingersMs (700 ms) after the last word, then hides.
    balloonTimer_.start();
    if (transition_ == Transition::None)
        rest();
}

void AgentWindowView::setCommands(const QList<AgentCommand>& commands) {
    window_->setCommands(commands);
}

} // namespace nv::agent
