/*
 * Turns the next entry of NARRAVOX_AUTO_ANSWER into a message-box turn: none when unset, an empty
 * turn when used up, else the word and its result code.
 */
#include "ui/AutoAnswer.h"

#include "ui/AutomaticAnswers.h"
#include "ui/MsgBoxLayout.h"

namespace nv::ui {

namespace {

AutomaticAnswers& answers() {
    static AutomaticAnswers list("NARRAVOX_AUTO_ANSWER");
    return list;
}

} // namespace

std::optional<AutoAnswerTurn> takeAutoAnswer() {
    const std::optional<QString> word = answers().take();
    if (!word)
        return std::nullopt;
    if (word->isEmpty())
        return AutoAnswerTurn{};
    return AutoAnswerTurn{*word, msgBoxAnswerFromName(*word)};
}

void restartAutoAnswers() {
    answers().restart();
}

} // namespace nv::ui
