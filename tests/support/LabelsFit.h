#pragma once
// Labels whose one-line text is wider than the label, in the fonts of the machine the test
// runs on: "<object name>: <text>". Pictures and labels that wrap their text are left out.
// Also the pictures that have no accessible name.

#include <QLabel>
#include <QStringList>
#include <QWidget>

namespace nv::test {

inline QStringList labelsCutOff(const QWidget& root) {
    QStringList cut;
    for (const QLabel* label : root.findChildren<QLabel*>()) {
        QString text = label->text();
        if (label->wordWrap() || text.isEmpty() || text.contains(QLatin1Char('\n')) ||
            !label->pixmap().isNull())
            continue;
        if (label->buddy())
            text.remove(QLatin1Char('&'));
        if (label->fontMetrics().horizontalAdvance(text) > label->contentsRect().width())
            cut << label->objectName() + QStringLiteral(": ") + label->text();
    }
    return cut;
}

// Pictures a screen reader could not name: "<object name>".
inline QStringList unnamedPictures(const QWidget& root) {
    QStringList unnamed;
    for (const QLabel* label : root.findChildren<QLabel*>())
        if (!label->pixmap().isNull() && label->accessibleName().trimmed().isEmpty())
            unnamed << label->objectName();
    return unnamed;
}

} // namespace nv::test
