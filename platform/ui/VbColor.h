#pragma once
// Colours written as &H00BBGGRR& (blue in the high byte). Values with the high bit set
// (&H800000nn&) name a system colour; those come from the application's palette.

#include <QColor>

#include <cstdint>

namespace nv::ui {

QColor vbColor(std::uint32_t value);
std::uint32_t toVbColor(const QColor& color);

} // namespace nv::ui
