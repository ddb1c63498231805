// One widget application for the whole test program (the character windows need it).
#include "QtApplicationEnvironment.h"

#include "readout/frmAgent.h"

namespace {

const auto* const environment =
    ::testing::AddGlobalTestEnvironment(new nv::test::QtApplicationEnvironment(
        "readout_tests", [] { nv::readout::frmAgent::unloadInstance(); }));

} // namespace
