#include "options/OptionsDialog.h"

#include "options/frmOptions.h"
#include "settings/LibraryContext.h"
#include "ui/WidgetSupport.h"

#include <QApplication>

namespace nv::options {

HRESULT ShowOptionsDialog(const core::WrapperInfo& wrapper, ClickButtons* result) {
    core::LibraryContext& context = core::LibraryContext::current();
    QString error;
    if (ui::unattended()) {
        context.errorDescription = QStringLiteral(
            "the options dialog was not shown: the program runs unattended (NARRAVOX_UNATTENDED)");
        return E_FAIL;
    }
    if (!ui::ensureWidgetApplication(&error) || !ui::widgetsAvailable()) {
        context.errorDescription =
            error.isEmpty() ? QStringLiteral("windows are shown only on the thread of the "
                                             "program's widget application")
                            : error;
        return E_FAIL;
    }
    frmOptions dialog(wrapper, QApplication::activeWindow());
    if (const HRESULT hr = dialog.Form_Load(); FAILED(hr))
        return hr;
    dialog.exec();
    *result = ClickButtons(context.optionsResult);
    return S_OK;
}

TestObjectMaker& testObjectMaker() {
    static TestObjectMaker maker;
    return maker;
}

void setTestObjectMaker(TestObjectMaker maker) {
    testObjectMaker() = std::move(maker);
}

} // namespace nv::options
