#pragma once
// A picture of characters side by side at rest, each with its name and description, drawn
// from their written files (so it shows what the reader will show).

#include <QString>
#include <QStringList>

namespace nv::makecharacter {

// Needs a gui application for the text. False with a reason when a file cannot be read or
// the picture not written.
bool writeSheet(const QStringList& characterFiles, const QString& png, QString* error);

} // namespace nv::makecharacter
