#include "ui/MessageBox.h"

#include "diagnostics/Log.h"
#include "diagnostics/Trace.h"
#include "ui/AutoAnswer.h"
#include "ui/MsgBoxLayout.h"
#include "ui/WidgetSupport.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>

namespace nv::ui {

namespace {

QMessageBox::StandardButton standardButton(MsgBoxResult answer) {
    switch (answer) {
    case vbOK:
        return QMessageBox::Ok;
    case vbCancel:
        return QMessageBox::Cancel;
    case vbAbort:
        return QMessageBox::Abort;
    case vbRetry:
        return QMessageBox::Retry;
    case vbIgnore:
        return QMessageBox::Ignore;
    case vbYes:
        return QMessageBox::Yes;
    case vbNo:
        return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon standardIcon(MsgBoxIcon icon) {
    switch (icon) {
    case MsgBoxIcon::Critical:
        return QMessageBox::Critical;
    case MsgBoxIcon::Question:
        return QMessageBox::Question;
    case MsgBoxIcon::Exclamation:
        return QMessageBox::Warning;
    case MsgBoxIcon::Information:
        return QMessageBox::Information;
    case MsgBoxIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

int automaticAnswer(const MsgBoxLayout& layout, const AutoAnswerTurn& turn, const QString& text) {
    if (turn.given.isEmpty())
        return layout.defaultButton;
    if (turn.answer != 0 && layout.buttons.contains(MsgBoxResult(turn.answer)))
        return turn.answer;
    qCWarning(diag::ui,
              "automatic answer \"%s\" is no button of the box \"%s\"; "
              "its default button answers",
              qUtf8Printable(turn.given), qUtf8Printable(text));
    return layout.defaultButton;
}

int shownAnswer(const MsgBoxLayout& layout, const QString& text, const QString& title) {
    if (!widgetsAvailable() || unattended()) {
        // Nobody can be asked: say it where a person can read it, and take the answer
        // that changes least rather than a default that may delete something.
        qCWarning(diag::ui, "%s: %s", qUtf8Printable(title), qUtf8Printable(text));
        for (const MsgBoxResult safe : {vbCancel, vbNo}) {
            if (layout.buttons.contains(safe))
                return safe;
        }
        return layout.defaultButton;
    }
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent)
        parent = QApplication::activeWindow();
    QMessageBox box(standardIcon(layout.icon), title, text, QMessageBox::NoButton, parent);
    for (const MsgBoxResult answer : layout.buttons)
        box.addButton(standardButton(answer));
    box.setDefaultButton(standardButton(layout.defaultButton));
    box.setEscapeButton(layout.escapeAnswer != 0
                            ? box.button(standardButton(MsgBoxResult(layout.escapeAnswer)))
                            : nullptr);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    for (const MsgBoxResult answer : layout.buttons) {
        if (clicked && clicked == box.button(standardButton(answer)))
            return answer;
    }
    // Closed without a button where the box has no escape answer: as Windows, the
    // default button (the close box would not have been offered).
    return layout.escapeAnswer != 0 ? layout.escapeAnswer : layout.defaultButton;
}

} // namespace

int msgBox(const QString& text, int style, const QString& title) {
    const MsgBoxLayout layout = MsgBoxLayout::fromStyle(style);
    const std::optional<AutoAnswerTurn> turn = takeAutoAnswer();
    const int answer =
        turn ? automaticAnswer(layout, *turn, text) : shownAnswer(layout, text, title);
    diag::trace(QStringLiteral("msgbox"),
                {title, QString::number(style), text, QString::number(answer)});
    return answer;
}

} // namespace nv::ui
