#pragma once
// The eleven 16 x 16 command pictures, by index: 0 new document, 1 open, 2 save, 3 read
// out, 4 options, 5 program settings, 6 cut, 7 copy, 8 paste, 9 help, 10 stop. The desktop theme's
// icon where it has one; our own drawing otherwise (always, when `themed` is false).

#include <QIcon>
#include <QList>

namespace nv::ui {

inline constexpr int kCommandIconCount = 11;

QList<QIcon> commandIcons(bool themed = true);

} // namespace nv::ui
