#pragma once
// The read-out: ReadOut shows the character, reads the text and hides it; ReadOutEx reads
// with a character that ShowAgent has shown. Arguments at their not-given values (""
// and -1) take the stored settings; a setting missing in both is a message to the user.

#include "readout/ReadOutArguments.h"

#include <narravox/narravox.h>

#include <QString>

namespace nv::readout {

HRESULT ReadOut(_Narravox& self, const QString& MyAgentPath, const QString& MyAgentFile,
                const ReadOutArguments& arguments);
HRESULT ReadOutEx(const ReadOutArguments& arguments);

} // namespace nv::readout
