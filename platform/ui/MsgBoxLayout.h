#pragma once
// What a style number means for the box: its buttons in order, the icon, the default
// and the escape answer. Kept apart from the widget so automatic answers and the
// shown box agree.

#include "ui/MsgBoxStyle.h"

#include <QList>
#include <QString>

namespace nv::ui {

enum class MsgBoxIcon { None, Critical, Question, Exclamation, Information };

struct MsgBoxLayout {
    QList<MsgBoxResult> buttons; // left to right
    MsgBoxIcon icon = MsgBoxIcon::None;
    MsgBoxResult defaultButton = vbOK;
    // The answer when the box is closed without a button; none (0) where Windows
    // offers no way out but a button.
    int escapeAnswer = 0;

    // Unknown button sets count as OK only; a default beyond the last button is the first.
    static MsgBoxLayout fromStyle(int style);
};

// "ok", "cancel", "abort", "retry", "ignore", "yes", "no" (any case) or the result code
// as a number; 0 for anything else.
int msgBoxAnswerFromName(const QString& name);
QString msgBoxAnswerName(int answer);

} // namespace nv::ui
