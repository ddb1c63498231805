/*
 * Decides whether the language dialog must run, and runs it. ShowLanguageDlg first lets
 * CheckOldSettings import a predecessor's settings, then opens frmSetLang only when no language is
 * stored or Force is set. CheckOldSettings in turn calls ShowLanguageDlg with NoConvert, so the
 * check does not start again inside itself. The dialog's answer travels back through the thread's
 * LibraryContext.languageDialogResult, which is cleared before each showing.
 */
#include "forms/LanguageDialog.h"

#include "diagnostics/Log.h"
#include "forms/DamagedSetting.h"
#include "forms/ImportOldSettings.h"
#include "forms/LibraryForms.h"
#include "forms/frmSetLang.h"
#include "settings/LibraryContext.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"
#include "ui/HostLoopGuard.h"

#include <QApplication>

namespace nv::forms {

namespace {

QString readOld(const QString& name) {
    return registry::RegReadString(settings::kOldSettingsKey, name, QString(QLatin1String("")));
}

} // namespace

HRESULT ShowLanguageDlg(bool Force, bool NoConvert, ClickButtons* result) {
    if (!NoConvert) {
        int check = NothingToImport;
        if (const HRESULT hr = CheckOldSettings(&check); FAILED(hr))
            return hr;
        // A finished check settles the call without a second dialog. An import after the dialog
        // already carried the user's OK, an import without it reports NotOpened, and a cancelled
        // dialog reports Cancel.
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
    // Cleared so that frmSetLang::done can tell that no button set a result and record Cancel, for
    // example when the window is closed from its title bar.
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

HRESULT AskLanguageIfUnset(bool* open) {
    ClickButtons chosen = NotOpened;
    if (const HRESULT hr = ShowLanguageDlg(false, false, &chosen); FAILED(hr))
        return hr;
    *open = chosen != Cancel;
    return S_OK;
}

HRESULT CheckOldSettings(int* result) {
    std::int16_t language = -1;
    if (const HRESULT hr = settings::refreshLanguageBase(&language); FAILED(hr))
        return hr;
    // An old AgentFile entry is what marks old settings as present. Once any language is stored,
    // the import is not offered again.
    if (language != -1 || readOld(QStringLiteral("AgentFile")).isEmpty()) {
        *result = NothingToImport;
        return S_OK;
    }
    bool dialogShown = false;
    if (readOld(QStringLiteral("Lang")).isEmpty()) {
        ClickButtons chosen = Cancel;
        if (const HRESULT hr = ShowLanguageDlg(true, true, &chosen); FAILED(hr))
            return hr;
        // A refused language ends the first start: every library form is closed and nothing is
        // imported.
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

HRESULT ShowLanguageDlgMember(VARIANT_BOOL* Force, VARIANT_BOOL* NoConvert, ClickButtons* result) {
    if (!result)
        return E_POINTER;
    return ShowLanguageDlg(Force && *Force, NoConvert && *NoConvert, result);
}

} // namespace nv::forms
