#pragma once
// Choosing the user-interface language, and the first-start check for settings of the
// predecessor products that runs before it.

#include "settings/WrapperInfo.h"
#include <narravox/narravox.h>

namespace nv::forms {

// Results of CheckOldSettings.
enum OldSettingsCheck : int {
    ImportedAfterDialog = 1,
    ImportedWithoutDialog = 2,
    DialogCancelled = 3,
    NothingToImport = 4,
};

// Runs the check for old settings (unless NoConvert), then shows the language dialog
// when no language is stored or Force is set. *result: OK, Cancel or NotOpened.
HRESULT ShowLanguageDlg(bool Force, bool NoConvert, ClickButtons* result);

// Imports old settings when some exist and no language is stored yet; asks for the
// language first when the old settings name none.
HRESULT CheckOldSettings(int* result);

// The language step the about dialog runs before it opens: the language dialog when no
// language is stored. *open is false when that dialog was cancelled.
HRESULT LanguageStepBeforeAbout(bool* open);

// The language step of the options dialog: the old-settings check, then the language
// dialog when needed. *open is false when that dialog was cancelled (the options dialog
// then returns 0).
HRESULT LanguageStepBeforeOptions(bool* open);

// The object's dialog members. Optional arguments may be null (False). The about and
// options dialogs open after their language step with the object's wrapper strings. A
// cancelled language step returns S_OK (options result 0).
HRESULT ShowLanguageDlgMember(VARIANT_BOOL* Force, VARIANT_BOOL* NoConvert, ClickButtons* result);
HRESULT ShowAboutDlgMember(const WrapperInfo& wrapper);
HRESULT ShowOptionsDlgMember(const WrapperInfo& wrapper, ClickButtons* result);

} // namespace nv::forms
