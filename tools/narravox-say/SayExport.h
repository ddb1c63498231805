#pragma once
// narravox-say --out: the text written to an audio file through the object's export
// interface, with a progress line on a terminal and Ctrl+C removing the partial file.

#include <QString>

namespace nv::say {

struct ExportRequest {
    QString text;
    QString file;
    QString format; // "" from the file name
    QString voice;  // "" the stored or default one
    qint64 speed = -1, pitch = -1, volume = -1, repeat = -1;
    QString brackets;
    bool quiet = false;
};

// The process's exit status: 0 written, 1 failed (the reason on stderr), 130 interrupted.
int exportToFile(const ExportRequest& request);

// The progress line: "writing FILE: 42 % (about 1 min 5 s left)".
QString progressText(const QString& file, int permille, int secondsLeft);

} // namespace nv::say
