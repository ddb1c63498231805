#pragma once
// Opening the options dialog for the object's ShowOptionsDlg: after the language step
// (the old-settings check and the language dialog when needed), without a character
// loaded, modal, with the wrapper's strings.

#include "com/ComPtr.h"
#include "settings/WrapperInfo.h"
#include <narravox/narravox.h>

#include <functional>

namespace nv::options {

// Shows the dialog modally and leaves OK or Cancel in *result. Fails (nothing shown) when
// no window can be shown in this process or the stored settings cannot be read.
HRESULT ShowOptionsDialog(const settings::WrapperInfo& wrapper, ClickButtons* result);

// The object's ShowOptionsDlg: the language step, then the dialog. A cancelled language
// dialog leaves 0 in *result and returns S_OK.
HRESULT ShowOptionsDlgMember(const settings::WrapperInfo& wrapper, ClickButtons* result);

// Makes the fresh object the Test label reads out with. The object installs it when the
// library is loaded (the dialog cannot name the object's class, which opens the dialog);
// until then the Test label does nothing.
using TestObjectMaker = std::function<com::ComPtr<_Narravox>()>;
void setTestObjectMaker(TestObjectMaker maker);
// The installed maker, empty until then.
TestObjectMaker& testObjectMaker();

} // namespace nv::options
