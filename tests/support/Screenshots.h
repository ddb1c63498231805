#pragma once
// Saves a window's picture when NARRAVOX_SCREENSHOTS names a folder (docs/ pictures are
// made this way); does nothing otherwise.

#include <QDir>
#include <QString>
#include <QWidget>

inline void saveScreenshot(QWidget& window, const QString& name) {
    const QString dir = qEnvironmentVariable("NARRAVOX_SCREENSHOTS");
    if (!dir.isEmpty())
        window.grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}
