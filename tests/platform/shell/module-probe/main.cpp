// Prints the file the shell code finds itself in and the data folder it finds from there,
// one per line, for the test that starts it the ways a user would.
#include "shell/Folders.h"

#include <cstdio>

int main() {
    std::printf("%s\n%s\n", nv::shell::ModuleFile().toLocal8Bit().constData(),
                nv::shell::DataFolder().toLocal8Bit().constData());
    return 0;
}
