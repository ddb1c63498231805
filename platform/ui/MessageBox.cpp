#include "ui/MessageBox.h"

#include "diagnostics/Log.h"
#include "diagnostics/Trace.h"
#include "ui/AutoAnswer.h"
#include "ui/HostLoopGuard.h"
#include "ui/MsgBoxLayout.h"
#include "ui/WidgetSupport.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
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

// A box whose buttons are the only way out (Yes/No, Abort/Retry/Ignore). Qt would make
// No the escape button of a Yes/No box, and No may be the answer that throws work away:
// Escape and the title bar's close button leave such a box open instead.
class ButtonsOnlyBox : public QMessageBox {
public:
    ButtonsOnlyBox(Icon icon, const QString& title, const QString& text, bool mayEscape,
                   QWidget* parent)
        : QMessageBox(icon, title, text, NoButton, parent), mayEscape_(mayEscape) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (!mayEscape_ && event->matches(QKeySequence::Cancel)) {
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override {
        if (!mayEscape_ && !clickedButton()) {
            event->ignore();
            return;
        }
        QMessageBox::closeEvent(event);
    }

private:
    bool mayEscape_;
};

int automaticAnswer(const MsgBoxLayout& layout, const AutoAnswerTurn& turn, const QString& text) {
    if (turn.given.isEmpty())
        return layout.defaultButton;
    if (turn.answer != 0 && layout.buttons.contains(MsgBoxResult(turn.answer)))
        return turn.answer;
    qCWarning(diagnostics::ui,
              "automatic answer \"%s\" is no button of the box \"%s\"; "
              "its default button answers",
              qUtf8Printable(turn.given), qUtf8Printable(text));
    return layout.defaultButton;
}

int shownAnswer(const MsgBoxLayout& layout, const QString& text, const QString& title) {
    if (!widgetsAvailable() || unattended()) {
        // Nobody can be asked: say it where a person can read it, and take the answer
        // that changes least rather than a default that may delete something.
        qCWarning(diagnostics::ui, "%s: %s", qUtf8Printable(title), qUtf8Printable(text));
        for (const MsgBoxResult safe : {vbCancel, vbNo}) {
            if (layout.buttons.contains(safe))
                return safe;
        }
        return layout.defaultButton;
    }
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent)
        parent = QApplication::activeWindow();
    ButtonsOnlyBox box(standardIcon(layout.icon), title, text, layout.escapeAnswer != 0, parent);
    for (const MsgBoxResult answer : layout.buttons)
        box.addButton(standardButton(answer));
    box.setDefaultButton(standardButton(layout.defaultButton));
    box.setEscapeButton(layout.escapeAnswer != 0
                            ? box.button(standardButton(MsgBoxResult(layout.escapeAnswer)))
                            : nullptr);
    const HostLoopGuard keepHostRunning;
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    for (const MsgBoxResult answer : layout.buttons) {
        if (clicked && clicked == box.button(standardButton(answer)))
            return answer;
    }
    // Ended without a button although it offers no way out but one (its parent went
    // away): the default button, as the box would have been answered by Return.
    return layout.escapeAnswer != 0 ? layout.escapeAnswer : layout.defaultButton;
}

} // namespace

int msgBox(const QString& text, int style, const QString& title) {
    const MsgBoxLayout layout = MsgBoxLayout::fromStyle(style);
    const std::optional<AutoAnswerTurn> turn = takeAutoAnswer();
    const int answer =
        turn ? automaticAnswer(layout, *turn, text) : shownAnswer(layout, text, title);
    diagnostics::trace(QStringLiteral("msgbox"),
                       {title, QString::number(style), text, QString::number(answer)});
    return answer;
}

} // namespace nv::ui
