/*
 * Turns a message box style number into its buttons, icon, default answer and escape answer, and
 * maps answer names to result codes and back. fromStyle reads three separate bit fields of the
 * style, so icon, buttons and default combine freely.
 */
#include "ui/MsgBoxLayout.h"

#include <array>

namespace nv::ui {

namespace {

struct AnswerName {
    MsgBoxResult answer;
    const char* name;
};

constexpr std::array<AnswerName, 7> answerNames{{
    {vbOK, "ok"},
    {vbCancel, "cancel"},
    {vbAbort, "abort"},
    {vbRetry, "retry"},
    {vbIgnore, "ignore"},
    {vbYes, "yes"},
    {vbNo, "no"},
}};

} // namespace

MsgBoxLayout MsgBoxLayout::fromStyle(int style) {
    MsgBoxLayout layout;
    // The low four bits choose the button set. Only OK-only, OK/Cancel, Yes/No/Cancel and
    // Retry/Cancel get an escape answer; Yes/No and Abort/Retry/Ignore have none.
    switch (style & 0x0F) {
    case vbOKCancel:
        layout.buttons = {vbOK, vbCancel};
        layout.escapeAnswer = vbCancel;
        break;
    case vbAbortRetryIgnore:
        layout.buttons = {vbAbort, vbRetry, vbIgnore};
        break;
    case vbYesNoCancel:
        layout.buttons = {vbYes, vbNo, vbCancel};
        layout.escapeAnswer = vbCancel;
        break;
    case vbYesNo:
        layout.buttons = {vbYes, vbNo};
        break;
    case vbRetryCancel:
        layout.buttons = {vbRetry, vbCancel};
        layout.escapeAnswer = vbCancel;
        break;
    default:
        layout.buttons = {vbOK};
        layout.escapeAnswer = vbOK;
    }
    // Bits 4 to 6 choose the icon; any other value there leaves the box without one.
    switch (style & 0x70) {
    case vbCritical:
        layout.icon = MsgBoxIcon::Critical;
        break;
    case vbQuestion:
        layout.icon = MsgBoxIcon::Question;
        break;
    case vbExclamation:
        layout.icon = MsgBoxIcon::Exclamation;
        break;
    case vbInformation:
        layout.icon = MsgBoxIcon::Information;
        break;
    default:
        break;
    }
    // Bits 8 and 9 give the index of the default button. Style 292 (4 + 32 + 256) gives Yes/No
    // with a question icon and No as default. An OK-only box with 512 has index 2, which is past
    // its one button, so OK is the default.
    const int index = (style & 0x300) >> 8;
    layout.defaultButton =
        index < layout.buttons.size() ? layout.buttons[index] : layout.buttons[0];
    return layout;
}

int msgBoxAnswerFromName(const QString& name) {
    // A name is matched after trimming and lower-casing, so " YES " gives 6.
    const QString key = name.trimmed().toLower();
    for (const AnswerName& entry : answerNames) {
        if (key == QLatin1String(entry.name))
            return entry.answer;
    }
    bool ok = false;
    const int code = key.toInt(&ok);
    // A number counts only if it is a result code from 1 to 7: "6" gives 6, while "8" or "0" give
    // 0.
    return ok && code >= vbOK && code <= vbNo ? code : 0;
}

QString msgBoxAnswerName(int answer) {
    for (const AnswerName& entry : answerNames) {
        if (entry.answer == answer)
            return QLatin1String(entry.name);
    }
    // A code with no name comes back as its digits, so 0 gives "0".
    return QString::number(answer);
}

} // namespace nv::ui
