#pragma once
// The dialogs' font: Tahoma 8.25 pt, or the closest sans font installed.

#include <QFont>

namespace nv::ui {

QFont dialogFont();

} // namespace nv::ui
