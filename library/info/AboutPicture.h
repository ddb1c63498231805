#pragma once
// The about dialog's product picture: our default character, Olo, as a 48 by 48 portrait.

#include <QPixmap>

namespace nv::info {

QPixmap aboutPicture();

} // namespace nv::info
