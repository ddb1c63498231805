#pragma once
// Signals and timers need an application object; gtest's main makes none. The first
// caller makes one that lives as long as the test program.

#include <QCoreApplication>

namespace nv::test {

inline void ensureCoreApplication() {
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "narravox_tests";
    static char* argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);
}

} // namespace nv::test
