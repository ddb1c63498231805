#pragma once
// The shown message box is dismissed without a button, by Escape and then by its close
// button, and whether it stayed open after each is noted; then `answer` is pressed. For the
// questions whose dismissal must never take the answer that throws data away.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

namespace nv::test {

struct Dismissal {
    bool openAfterEscape = false;
    bool openAfterClose = false;
};

inline Dismissal dismissWithoutAButtonThenPress(QMessageBox::StandardButton answer) {
    Dismissal result;
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
        ADD_FAILURE() << "no message box is shown";
        return result;
    }
    QTest::keyClick(box, Qt::Key_Escape);
    result.openAfterEscape = box->isVisible();
    box->close();
    result.openAfterClose = box->isVisible();
    box->button(answer)->click();
    return result;
}

} // namespace nv::test
