#pragma once
// How a character's word balloon looks: its size in lines and characters, colours, font.

#include <QColor>
#include <QFont>

namespace nv::agent {

struct BalloonStyle {
    int lines = 2;
    int charsPerLine = 32;
    QColor text = Qt::black;
    QColor background = QColor(0xff, 0xff, 0xe1);
    QColor border = Qt::black;
    QFont font;
};

} // namespace nv::agent
