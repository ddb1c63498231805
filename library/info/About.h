#pragma once
// The information dialogs' entry points: the about dialog for a wrapper, shown modally,
// for the object's ShowAboutDlg (after its language step) and for the options dialog's
// About button.

#include "settings/WrapperInfo.h"
#include <narravox/com.h>

class QWidget;

namespace nv::info {

// The wrapper's five strings: name, version, homepage, copyright, additional text.
using WrapperIdentity = settings::WrapperInfo;

// Shows the about dialog above parent (or above the active window when null) with the
// wrapper's five strings, and returns when it is closed. A host without any Qt application
// gets one made for it. E_FAIL when no window can be shown on the calling thread (a host
// that runs a non-widget Qt application, or calls from another thread than its own).
HRESULT ShowAbout(QWidget* parent, const WrapperIdentity& wrapper);

// The object's ShowAboutDlg: the language dialog first when no language is stored, then
// the about dialog. A cancelled language dialog returns S_OK with nothing more shown.
HRESULT ShowAboutDlgMember(const WrapperIdentity& wrapper);

} // namespace nv::info
