#pragma once
// Choosing the user-interface language, and the first-start check for settings of the
// predecessor products that runs before it.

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

// The language dialog when no language is stored, for a dialog that needs one: *open is
// false when the user cancelled it.
HRESULT AskLanguageIfUnset(bool* open);

// Imports old settings when some exist and no language is stored yet; asks for the
// language first when the old settings name none.
HRESULT CheckOldSettings(int* result);

// The object's ShowLanguageDlg. Optional arguments may be null (False).
HRESULT ShowLanguageDlgMember(VARIANT_BOOL* Force, VARIANT_BOOL* NoConvert, ClickButtons* result);

} // namespace nv::forms
