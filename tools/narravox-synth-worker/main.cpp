// narravox-synth-worker --engine KEY --voice MODEID: answers synthesis jobs on fd 3 for the
// process that started it (see platform/synthworker). Not meant to be run by hand.
#include "synthworker/WorkerLoop.h"

#include <QCoreApplication>
#include <QString>

#include <cstdio>
#include <cstring>

#include <fcntl.h>

int main(int argc, char** argv) {
    QString engine, voice;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--engine") == 0)
            engine = QString::fromLocal8Bit(argv[i + 1]);
        else if (std::strcmp(argv[i], "--voice") == 0)
            voice = QString::fromLocal8Bit(argv[i + 1]);
    }
    if (engine.isEmpty() || voice.isEmpty() || ::fcntl(3, F_GETFD) < 0) {
        std::fputs("narravox-synth-worker: started by Narravox to write speech to files; "
                   "not meant to be run by hand\n",
                   stderr);
        return 2;
    }
    return nv::synthworker::runWorker(3, engine, voice);
}
