#pragma once
// The message box service: a modal box with a title, a text and a style number
// (icon + buttons + default button, see MsgBoxStyle.h) that returns the result code of
// the button chosen. Every box is traced ("msgbox", see Trace.h). With
// NARRAVOX_AUTO_ANSWER set, the box is answered from that list without being shown.
// Without a widget application on the calling thread nobody can be asked: the text is
// logged as a warning under narravox.ui (on stderr in our programs, which show warnings;
// silent in a host unless its logging rules ask) and the answer is Cancel or No where the
// box has them, else its default.

#include "ui/MsgBoxStyle.h"

#include <QString>

namespace nv::ui {

int msgBox(const QString& text, int style, const QString& title);

} // namespace nv::ui
