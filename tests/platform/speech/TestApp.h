#pragma once
// Signals need an event loop; gtest's main does not make an application object.

#include <QCoreApplication>

namespace nv::speech::test {

inline void ensureApp() {
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "speech_tests";
    static char* argv[] = {name, nullptr};
    new QCoreApplication(argc, argv); // lives as long as the test program
}

} // namespace nv::speech::test
