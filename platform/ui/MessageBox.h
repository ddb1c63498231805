#pragma once
// The message box service: a modal box with a title, a text and a style number
// (icon + buttons + default button, see MsgBoxStyle.h) that returns the result code of
// the button chosen. Every box is traced ("msgbox", see Trace.h). With
// NARRAVOX_AUTO_ANSWER set, the box is answered from that list without being shown.

#include "ui/MsgBoxStyle.h"

#include <QString>

namespace nv::ui {

int msgBox(const QString& text, int style, const QString& title);

} // namespace nv::ui
