#pragma once
// The import of the predecessor products' settings into ours, on the first start.

#include <narravox/com.h>

namespace nv::forms {

// Converts the old settings through a private object (language, Agent folder and file,
// voice matched against the installed engines, volume, pitch, speed, test text) with the
// progress window shown, then offers to delete the old settings. An old number that is
// missing, no number or too large is left unset and named to the user in a message box;
// the rest is still converted. Fails only when a setting of ours cannot be read.
HRESULT ImportOldSettings();

} // namespace nv::forms
