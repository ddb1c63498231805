#pragma once
// The language dialog's pictures, drawn here: the flags of its list (16 by 16 pixels,
// keyed "US" and "DE" like the list's rows) and the picture beside the list.

#include <QPixmap>
#include <QString>

namespace nv::forms {

// The flag for a key of the language list; a null pixmap for other keys.
QPixmap languageFlag(const QString& key);

// A globe with a speech bubble, 32 by 32 pixels.
QPixmap languagePicture();

} // namespace nv::forms
