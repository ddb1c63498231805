#pragma once
// Where narravox-say's text comes from: the arguments, a file (--file: UTF-8 text, or Rich
// Text Format read as plain text) or standard input.

#include <QString>
#include <QStringList>

namespace nv::say {

// False with the reason when the file or standard input cannot be read.
bool readText(const QStringList& arguments, const QString& file, QString* text, QString* error);

} // namespace nv::say
