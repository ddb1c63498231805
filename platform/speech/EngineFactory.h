#pragma once
// Creates engines from a NARRAVOX_SPEECH style list ("espeak,flite,speechd",
// "fake:<file>", "none"); what cannot be created is reported on stderr and left out.

#include "speech/SpeechEngine.h"

#include <QStringView>

#include <memory>
#include <vector>

namespace nv::speech {

std::vector<std::shared_ptr<SpeechEngine>> createEngines(QStringView list);

} // namespace nv::speech
