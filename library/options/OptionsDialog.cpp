#include "options/OptionsDialog.h"

#include "forms/LibraryForms.h"
#include "options/frmOptions.h"
#include "settings/LibraryContext.h"
#include "ui/HostLoopGuard.h"

#include <QApplication>

namespace nv::options {

HRESULT ShowOptionsDialog(const settings::WrapperInfo& wrapper, ClickButtons* result) {
    settings::LibraryContext& context = settings::LibraryContext::current();
    if (!forms::mayShowDialog(QStringLiteral("options")))
        return E_FAIL;
    frmOptions dialog(wrapper, QApplication::activeWindow());
    if (const HRESULT hr = dialog.Form_Load(); FAILED(hr))
        return hr;
    const ui::HostLoopGuard keepHostRunning;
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
