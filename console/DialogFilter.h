#pragma once
// File dialog filters: the string table keeps them as the common file dialog of old
// expects them, "Text files (*.txt)|*.txt|All files (*.*)|*.*"; the pickers take Qt's
// form, "Text files (*.txt);;All files (*)".

#include <QString>

namespace nv::console {

QString pickerFilter(const QString& pairs);

} // namespace nv::console
