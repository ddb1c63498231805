/*
 * Tracks the library's windows by a dynamic property on each top-level widget rather than a
 * separate list. markLibraryForm sets the property, findLibraryForm and UnloadAllForms scan the
 * application's top-level widgets for it, and unmarkLibraryForm lets a closing form drop out of
 * the search before its deletion. mayShowDialog is the check dialogs pass before opening, and it
 * leaves its reason in the context's errorDescription.
 */
#include "forms/LibraryForms.h"

#include "readout/frmAgent.h"
#include "settings/LibraryContext.h"
#include "ui/WidgetSupport.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace nv::forms {

namespace {

constexpr char FormMark[] = "narravoxLibraryForm";

QList<QWidget*> markedForms() {
    QList<QWidget*> forms;
    // Without usable widgets there is nothing to scan. The empty list makes findLibraryForm return
    // nullptr and UnloadAllForms close nothing.
    if (!ui::widgetsAvailable())
        return forms;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->property(FormMark).toBool())
            forms.append(widget);
    }
    return forms;
}

} // namespace

void markLibraryForm(QWidget* form, const QString& name) {
    form->setObjectName(name);
    form->setProperty(FormMark, true);
}

void unmarkLibraryForm(QWidget* form) {
    form->setProperty(FormMark, false);
}

QWidget* findLibraryForm(const QString& name) {
    for (QWidget* form : markedForms()) {
        if (form->objectName() == name)
            return form;
    }
    return nullptr;
}

bool mayShowDialog(const QString& name) {
    QString& reason = LibraryContext::current().errorDescription;
    if (ui::unattended()) {
        reason = QStringLiteral("the %1 dialog was not shown: the program runs unattended "
                                "(NARRAVOX_UNATTENDED)")
                     .arg(name);
        return false;
    }
    // The error text from ensureWidgetApplication takes priority. A failure of widgetsAvailable
    // alone gets the generic thread reason.
    if (QString error; !ui::ensureWidgetApplication(&error) || !ui::widgetsAvailable()) {
        reason = error.isEmpty() ? QStringLiteral("windows are shown only on the thread of the "
                                                  "program's widget application")
                                 : error;
        return false;
    }
    return true;
}

void UnloadAllForms() {
    // Closing one form may close or delete another (a dialog and its children).
    QList<QPointer<QWidget>> forms;
    for (QWidget* form : markedForms())
        forms.append(form);
    for (const QPointer<QWidget>& form : forms) {
        if (form)
            form->close();
    }
    // The hidden Agent host is no widget; it goes with its character.
    frmAgent::unloadInstance();
}

} // namespace nv::forms
