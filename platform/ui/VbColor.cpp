/*
 * Converts between packed colour numbers and QColor: the low byte is red, the next green and the
 * third blue. A value with the top bit set instead picks a colour from the current application
 * palette by its low byte. toVbColor packs the other way and never sets the top bit or keeps
 * alpha.
 */
#include "ui/VbColor.h"

#include <QGuiApplication>
#include <QPalette>

namespace nv::ui {

namespace {

// Index 0x0F and every unlisted index fall back to the button colour, so any index yields some
// colour.
QColor systemColor(std::uint32_t index) {
    const QPalette palette = QGuiApplication::palette();
    switch (index) {
    case 0x05: // window background
        return palette.color(QPalette::Base);
    case 0x08: // window text
        return palette.color(QPalette::Text);
    case 0x0D: // highlight
        return palette.color(QPalette::Highlight);
    case 0x0E: // highlighted text
        return palette.color(QPalette::HighlightedText);
    case 0x11: // grey text
        return palette.color(QPalette::Disabled, QPalette::Text);
    case 0x12: // button text
        return palette.color(QPalette::ButtonText);
    case 0x18: // tooltip text
        return palette.color(QPalette::ToolTipText);
    case 0x0F: // button face
    default:
        return palette.color(QPalette::Button);
    }
}

} // namespace

// Example: 0x00FF8000 gives red 0x00, green 0x80, blue 0xFF. A system value keeps only its low
// byte, so 0x80000105 reads as index 0x05.
QColor vbColor(std::uint32_t value) {
    if (value & 0x80000000u)
        return systemColor(value & 0xFFu);
    return QColor(int(value & 0xFFu), int((value >> 8) & 0xFFu), int((value >> 16) & 0xFFu));
}

std::uint32_t toVbColor(const QColor& color) {
    return std::uint32_t(color.red()) | std::uint32_t(color.green()) << 8 |
           std::uint32_t(color.blue()) << 16;
}

} // namespace nv::ui
