#pragma once
// The structure of a character file as readable text, for --info.

#include "acs/Character.h"

#include <QString>

namespace nv::acsview {

QString characterReport(const nv::acs::Character& character);

} // namespace nv::acsview
