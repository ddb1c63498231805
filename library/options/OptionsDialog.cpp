#include "options/OptionsDialog.h"

#include "forms/DamagedSetting.h"
#include "forms/LanguageDialog.h"
#include "forms/LibraryForms.h"
#include "options/frmOptions.h"
#include "readout/AgentHost.h"
#include "settings/LibraryContext.h"
#include "ui/HostLoopGuard.h"

#include <QApplication>

namespace nv::options {

namespace {

// The old-settings check, then the language dialog when no language is stored. *open is
// false when that dialog was cancelled.
HRESULT languageStep(bool* open) {
    *open = true;
    // The options dialog is where a damaged language is mended, so it must not lock it.
    std::int32_t stored = -1;
    if (const HRESULT hr = forms::numberOrOfferReset(settings::Setting::Language, &stored);
        FAILED(hr))
        return hr;
    int check = forms::NothingToImport;
    if (const HRESULT hr = forms::CheckOldSettings(&check); FAILED(hr))
        return hr;
    return forms::AskLanguageIfUnset(open);
}

} // namespace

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

HRESULT ShowOptionsDlgMember(const settings::WrapperInfo& wrapper, ClickButtons* result) {
    if (!result)
        return E_POINTER;
    bool open = false;
    if (const HRESULT hr = languageStep(&open); FAILED(hr))
        return hr;
    if (!open) {
        *result = ClickButtons(0);
        return S_OK;
    }
    // No character stays loaded while its settings are edited.
    readout::UnloadAgent();
    return ShowOptionsDialog(wrapper, result);
}

TestObjectMaker& testObjectMaker() {
    static TestObjectMaker maker;
    return maker;
}

void setTestObjectMaker(TestObjectMaker maker) {
    testObjectMaker() = std::move(maker);
}

} // namespace nv::options
