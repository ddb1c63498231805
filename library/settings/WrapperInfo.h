#pragma once
// What a program that wraps the library says about itself: name, version, homepage,
// copyright and additional text. Each object holds its own; the about and options dialogs
// show them.

#include <QString>

namespace nv::settings {

struct WrapperInfo {
    QString name, version, homepage, copyright, additionalText;
};

} // namespace nv::settings
