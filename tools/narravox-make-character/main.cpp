// Draws our characters and writes each as a character file <folder>/<name>.acs:
//   narravox-make-character <folder> [NAME...]     (no NAME: every character)

#include "Cast.h"
#include "Character.h"

#include "agent/AcsWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <algorithm>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: narravox-make-character <folder> [NAME...]\n");
        return 2;
    }
    const QDir folder(args[1]);
    const QStringList wanted = args.mid(2);
    QList<nv::makechar::Design> designs;
    for (const nv::makechar::Design& design : nv::makechar::cast())
        if (wanted.isEmpty() || wanted.contains(design.name, Qt::CaseInsensitive))
            designs.append(design);
    for (const QString& name : wanted)
        if (!std::any_of(designs.begin(), designs.end(), [&](const auto& d) {
                return d.name.compare(name, Qt::CaseInsensitive) == 0;
            })) {
            std::fprintf(stderr, "narravox-make-character: no character named '%s'\n",
                         qPrintable(name));
            return 2;
        }
    if (!folder.mkpath(".")) {
        std::fprintf(stderr, "narravox-make-character: cannot create the folder %s\n",
                     qPrintable(folder.path()));
        return 1;
    }
    for (const nv::makechar::Design& design : designs) {
        QString error;
        const QString path = folder.filePath(design.name + ".acs");
        if (!nv::agent::AcsWriter::writeFile(path, nv::makechar::makeCharacter(design),
                                             nv::agent::AcsWriter::Images::Compressed, &error)) {
            std::fprintf(stderr, "narravox-make-character: %s: %s\n", qPrintable(path),
                         qPrintable(error));
            return 1;
        }
    }
    return 0;
}
