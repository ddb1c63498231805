#include "info/About.h"

#include "forms/LanguageDialog.h"
#include "info/frmAbout.h"
#include "settings/Settings.h"
#include "ui/HostLoopGuard.h"
#include "ui/WidgetSupport.h"

#include <QApplication>

namespace nv::info {

namespace {

// The language dialog when no language is stored. *open is false when it was cancelled.
HRESULT languageStep(bool* open) {
    *open = true;
    std::int16_t language = -1;
    if (const HRESULT hr = settings::refreshLanguageBase(&language); FAILED(hr))
        return hr;
    if (language != -1)
        return S_OK;
    return forms::AskLanguageIfUnset(open);
}

} // namespace

HRESULT ShowAbout(QWidget* parent, const WrapperIdentity& wrapper) {
    if (!ui::ensureWidgetApplication(nullptr) || !ui::widgetsAvailable())
        return E_FAIL;
    frmAbout dialog(wrapper, parent ? parent : QApplication::activeWindow());
    const ui::HostLoopGuard keepHostRunning;
    dialog.exec();
    return S_OK;
}

HRESULT ShowAboutDlgMember(const WrapperIdentity& wrapper) {
    // A host without Qt gets its widget application before the language dialog needs one.
    if (!ui::ensureWidgetApplication(nullptr))
        return E_FAIL;
    bool open = false;
    if (const HRESULT hr = languageStep(&open); FAILED(hr) || !open)
        return hr;
    return ShowAbout(nullptr, wrapper);
}

} // namespace nv::info
