#pragma once
// Opening the options dialog for the object's ShowOptionsDlg: after the language step,
// without a character loaded, modal, with the wrapper's strings.

#include "core/Narravox.h"
#include "narravox/narravox.h"

namespace nv::options {

// Shows the dialog modally and leaves OK or Cancel in *result. Fails (nothing shown) when
// no window can be shown in this process or the stored settings cannot be read.
HRESULT ShowOptionsDialog(const core::Narravox::WrapperInfo& wrapper, ClickButtons* result);

} // namespace nv::options
