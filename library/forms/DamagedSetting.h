#pragma once
// Reading a stored number where a person is there to answer: a value edited by hand into
// something that is no number would otherwise lock the user out of the dialog that sets
// it. The message names the setting and its value and offers to reset that one value.

#include "settings/Settings.h"

#include <cstdint>

namespace nv::forms {

// As Settings::number. A value that cannot be read is shown to the user; reset, it reads
// as not set (*value -1, S_OK). Kept, the error stays, and the thread's error text names
// the setting and its value.
HRESULT numberOrOfferReset(Setting setting, std::int32_t* value);

} // namespace nv::forms
