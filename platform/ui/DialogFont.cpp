#include "ui/DialogFont.h"

#include <QStringList>

namespace nv::ui {

QFont dialogFont() {
    QFont font;
    // Tahoma first; on systems without it these sans faces come closest in width.
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Verdana"),
                      QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans"),
                      QStringLiteral("Liberation Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.25);
    font.setWeight(QFont::Normal);
    return font;
}

} // namespace nv::ui
