#pragma once
// The four looks of the command bar, as style sheets over the menu bar, its drop-down
// menus and the toolbar: 0 flat with framed highlights, 1 soft blue gradients with warm
// highlights (the default), 2 dark bars with light text, 3 classic grey with raised
// buttons.

#include <QString>

namespace nv::ui {

QString commandBarStyleSheet(int style);

} // namespace nv::ui
