// Draws our default character and writes it as a character file:
//   narravox-make-character <out.acs>

#include "Olo.h"
#include "diagnostics/Log.h"

#include "agent/AcsWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    nv::diag::showWarnings(); // a program of ours: say why something was left out
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: narravox-make-character <out.acs>\n");
        return 2;
    }
    const QString path = args[1];
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString error;
    if (!nv::agent::AcsWriter::writeFile(path, nv::makechar::makeOlo(),
                                         nv::agent::AcsWriter::Images::Compressed, &error)) {
        std::fprintf(stderr, "narravox-make-character: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
