#pragma once
// NARRAVOX_AUTO_ANSWER=<answer,...>: message boxes are answered in order without being
// shown. The list belongs to the process (it comes from its environment); it starts over
// whenever the variable's value changes.

#include <QString>

#include <optional>

namespace nv::ui {

struct AutoAnswerTurn {
    // The word as given ("yes"), empty once the list is used up.
    QString given;
    // Its result code, 0 when the list is used up or the word is no answer.
    int answer = 0;
};

// Takes the next answer; std::nullopt when the variable is not set (boxes are shown).
std::optional<AutoAnswerTurn> takeAutoAnswer();

// Starts the list from its first answer again (tests that set the same list twice).
void restartAutoAnswers();

} // namespace nv::ui
