/*
 * Builds the pieces both information dialogs share, taking every position and size in twips and
 * turning it into pixels through the ui conversions. setUpForm sizes the dialog, place names and
 * positions a control, and the make functions create children of the given parent, which Qt
 * deletes together with it.
 */
#include "info/InfoForm.h"

#include "forms/LibraryForms.h"
#include "ui/DialogFont.h"
#include "ui/Twips.h"

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace nv::info {

void setUpForm(QDialog* form, const QString& name, int widthTwips, int heightTwips) {
    forms::markLibraryForm(form, name);
    form->setFont(ui::dialogFont());
    form->setModal(true);
    // A fixed size pins both the minimum and the maximum, so the dialog cannot be resized.
    form->setFixedSize(ui::twipsToPixels(widthTwips), ui::twipsToPixels(heightTwips));
}

void place(QWidget* control, const QString& name, const QString& accessibleName,
           const QRect& twips) {
    control->setObjectName(name);
    if (!accessibleName.isEmpty())
        control->setAccessibleName(accessibleName);
    control->setGeometry(ui::twipsRect(twips.left(), twips.top(), twips.width(), twips.height()));
}

QLabel* makeLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    // Plain text keeps characters such as < in a wrapper's strings from being read as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QFrame* makeLine(QWidget* parent, int x1Twips, int x2Twips, int yTwips) {
    auto* line = new QFrame(parent);
    // Every separator gets the same object name.
    line->setObjectName(QStringLiteral("lin"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    moveLine(line, x1Twips, x2Twips, yTwips);
    return line;
}

// The width in twips is x2 minus x1, while the height is two pixels whatever the twips scale.
void moveLine(QFrame* line, int x1Twips, int x2Twips, int yTwips) {
    // A sunken line is two pixels high: its top pixel lies on y.
    line->setGeometry(ui::twipsToPixels(x1Twips), ui::twipsToPixels(yTwips),
                      ui::twipsToPixels(x2Twips - x1Twips), 2);
}

QPushButton* makeOkButton(QWidget* parent) {
    auto* button = new QPushButton(QStringLiteral("OK"), parent);
    // As the default button, OK answers Enter wherever the focus is, unless another button has it.
    button->setDefault(true);
    button->setAutoDefault(true);
    return button;
}

} // namespace nv::info
