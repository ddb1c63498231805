#pragma once

#include <QString>

namespace nv::core {

// The text with its first character in upper case and all others in lower case
// ("MERLIN.ACS" gives "Merlin.acs").
QString Capitalize(const QString& text);

} // namespace nv::core
