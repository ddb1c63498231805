#pragma once
// The lines of an export, made the way a read-out makes them (the same line cutting, the
// prefix of speed, pitch and volume tags, the bracket filter, every repetition), one at a
// time: a novel repeated many times costs no list of its lines.

#include <QString>
#include <QStringView>

#include "readout/TextSplitting.h"

#include <optional>

namespace nv::audioexport {

class ExportLines {
public:
    // repeat: passes after the first. The text must outlive this.
    ExportLines(const QString& text, const QString& prefix, const QString& brackets, qint64 repeat);

    // The next spoken line; false after the last one.
    bool next(QString* line);
    // How far the lines given so far reach: position in the text times passes, for
    // progress, out of total().
    qint64 done() const { return done_; }
    qint64 total() const { return qint64(text_.size() + 1) * (repeat_ + 1); }

private:
    const QString& text_;
    const QString prefix_;
    const QString brackets_;
    const qint64 repeat_;
    qint64 pass_ = 0;
    std::optional<readout::TextLines> lines_;
    qint64 done_ = 0;
};

} // namespace nv::audioexport
