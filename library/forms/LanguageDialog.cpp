#include "forms/LanguageDialog.h"

#include "diagnostics/Log.h"
#include "forms/DamagedSetting.h"
#include "forms/ImportOldSettings.h"
#include "forms/LibraryForms.h"
#include "forms/frmSetLang.h"
#include "info/About.h"
#include "options/OptionsDialog.h"
#include "options/frmOptions.h"
#include "readout/AgentHost.h"
#include "settings/LibraryContext.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"
#include "ui/HostLoopGuard.h"
#include "ui/WidgetSupport.h"

#include <QApplication>

namespace nv::forms {

namespace {

// The options dialog's About button opens the about dialog (installed once, when the
// library is loaded; a test may put its own in place).
const bool aboutButtonWired = [] {
    options::setAboutDialogOpener([](QWidget* parent, const settings::WrapperInfo& shown) {
        info::ShowAbout(parent, shown);
    });
    return true;
}();

QString readOld(const QString& name) {
    return registry::RegReadString(settings::kOldSettingsKey, name, QString(QLatin1String("")));
}

} // namespace

HRESULT ShowLanguageDlg(bool Force, bool NoConvert, ClickButtons* result) {
    if (!NoConvert) {
        int check = NothingToImport;
        if (const HRESULT hr = CheckOldSettings(&check); FAILED(hr))
            return hr;
        switch (check) {
        case ImportedAfterDialog:
            *result = OK;
            return S_OK;
        case ImportedWithoutDialog:
            *result = NotOpened;
            return S_OK;
        case DialogCancelled:
            *result = Cancel;
            return S_OK;
        default:
            break;
        }
    }
    std::int16_t language = -1;
    if (const HRESULT hr = settings::refreshLanguageBase(&language); FAILED(hr))
        return hr;
    if (language != -1 && !Force) {
        *result = NotOpened;
        return S_OK;
    }

    if (!mayShowDialog(QStringLiteral("language")))
        return E_FAIL;
    settings::LibraryContext& context = settings::LibraryContext::current();
    context.languageDialogResult = 0;
    HRESULT stored = S_OK;
    {
        frmSetLang dialog(QApplication::activeWindow());
        const ui::HostLoopGuard keepHostRunning;
        dialog.exec();
        stored = dialog.storeResult();
    }
    // A language chosen but not stored is a failed call, not an OK.
    if (FAILED(stored))
        return stored;
    *result = ClickButtons(context.languageDialogResult);
    return S_OK;
}

HRESULT CheckOldSettings(int* result) {
    std::int16_t language = -1;
    if (const HRESULT hr = settings::refreshLanguageBase(&language); FAILED(hr))
        return hr;
    if (language != -1 || readOld(QStringLiteral("AgentFile")).isEmpty()) {
        *result = NothingToImport;
        return S_OK;
    }
    bool dialogShown = false;
    if (readOld(QStringLiteral("Lang")).isEmpty()) {
        ClickButtons chosen = Cancel;
        if (const HRESULT hr = ShowLanguageDlg(true, true, &chosen); FAILED(hr))
            return hr;
        if (chosen != OK) {
            UnloadAllForms();
            *result = DialogCancelled;
            return S_OK;
        }
        dialogShown = true;
    }
    if (const HRESULT hr = ImportOldSettings(); FAILED(hr))
        return hr;
    *result = dialogShown ? ImportedAfterDialog : ImportedWithoutDialog;
    return S_OK;
}

HRESULT LanguageStepBeforeAbout(bool* open) {
    *open = true;
    std::int16_t language = -1;
    if (const HRESULT hr = settings::refreshLanguageBase(&language); FAILED(hr))
        return hr;
    if (language != -1)
        return S_OK;
    ClickButtons chosen = NotOpened;
    if (const HRESULT hr = ShowLanguageDlg(false, false, &chosen); FAILED(hr))
        return hr;
    *open = chosen != Cancel;
    return S_OK;
}

HRESULT LanguageStepBeforeOptions(bool* open) {
    *open = true;
    // The options dialog is where a damaged language is mended, so it must not lock it.
    std::int32_t stored = -1;
    if (const HRESULT hr = numberOrOfferReset(settings::Setting::Language, &stored); FAILED(hr))
        return hr;
    int check = NothingToImport;
    if (const HRESULT hr = CheckOldSettings(&check); FAILED(hr))
        return hr;
    ClickButtons chosen = NotOpened;
    if (const HRESULT hr = ShowLanguageDlg(false, false, &chosen); FAILED(hr))
        return hr;
    *open = chosen != Cancel;
    return S_OK;
}

HRESULT ShowLanguageDlgMember(VARIANT_BOOL* Force, VARIANT_BOOL* NoConvert, ClickButtons* result) {
    if (!result)
        return E_POINTER;
    return ShowLanguageDlg(Force && *Force, NoConvert && *NoConvert, result);
}

HRESULT ShowAboutDlgMember(const settings::WrapperInfo& wrapper) {
    // A host without Qt gets its widget application before the language dialog needs one.
    if (!ui::ensureWidgetApplication(nullptr))
        return E_FAIL;
    bool open = false;
    if (const HRESULT hr = LanguageStepBeforeAbout(&open); FAILED(hr) || !open)
        return hr;
    return info::ShowAbout(nullptr, wrapper);
}

HRESULT ShowOptionsDlgMember(const settings::WrapperInfo& wrapper, ClickButtons* result) {
    if (!result)
        return E_POINTER;
    bool open = false;
    if (const HRESULT hr = LanguageStepBeforeOptions(&open); FAILED(hr))
        return hr;
    if (!open) {
        *result = ClickButtons(0);
        return S_OK;
    }
    // No character stays loaded while its settings are edited.
    readout::UnloadAgent();
    return options::ShowOptionsDialog(wrapper, result);
}

} // namespace nv::forms
