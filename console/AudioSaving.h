#pragma once
// File > Save as audio's writing: the text goes through the object's export interface
// (_NarravoxExport) with the progress window fed by the export's progress reports and its
// Cancel passed on. The export keeps the calling thread's events flowing, so the editor
// stays drawn and the window answers while the file is written. Traced as "export.start
// <file>" and "export.end <file> <written|cancelled|failed>".

#include <narravox/narravox.h>

#include <QString>

class QWidget;

namespace nv::console {

struct AudioExportOutcome {
    enum class Result { Written, Cancelled, Failed, NotOffered };
    Result result = Result::Failed;
    QString reason; // the object's own words for a failure
};

// Writes `text` (line ends CR LF, as ReadOut gets it) to `path` in `format` with the voice,
// speed, pitch, volume, repetitions and brackets a read-out uses.
AudioExportOutcome exportAudio(_Narravox* object, const QString& text, const QString& path,
                               const QString& format, QWidget* parent);

} // namespace nv::console
