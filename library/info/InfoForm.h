#pragma once
// What the two information dialogs share: the frame of a library form and its pieces.

#include <QString>

class QDialog;
class QFrame;
class QLabel;
class QPushButton;
class QRect;
class QWidget;

namespace nv::info {

// Marks the dialog as the library's form of this name and gives it the dialogs' font and a
// fixed client size in twips.
void setUpForm(QDialog* form, const QString& name, int widthTwips, int heightTwips);

// A control of the form at its place in twips, named, with an accessible name when given
// (a label without one is read by its text).
void place(QWidget* control, const QString& name, const QString& accessibleName,
           const QRect& twips);

// A plain label that wraps nothing and shows its text as given.
QLabel* makeLabel(QWidget* parent);

// The sunken separator line from x1 to x2 at y, in twips.
QFrame* makeLine(QWidget* parent, int x1Twips, int x2Twips, int yTwips);
void moveLine(QFrame* line, int x1Twips, int x2Twips, int yTwips);

// The OK button that closes the dialog with Enter and is its default.
QPushButton* makeOkButton(QWidget* parent);

} // namespace nv::info
