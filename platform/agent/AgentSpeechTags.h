#pragma once
// Speech tags inside a spoken text: "\Name=value\" segments that steer the voice and are
// not shown in the balloon.

#include <QString>

namespace nv::agent {

// The text with every tag removed. A backslash that opens no closed tag ends the text's
// visible part, as the voice would not say it either.
QString stripSpeechTags(const QString& tagged);

} // namespace nv::agent
