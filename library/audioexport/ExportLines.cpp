/*
 * Yields an export's spoken lines one at a time, restarting the line cutter for each pass, and
 * records how far all passes have reached.
 */
#include "audioexport/ExportLines.h"

namespace nv::audioexport {

ExportLines::ExportLines(const QString& text, const QString& prefix, const QString& brackets,
                         qint64 repeat)
    : text_(text), prefix_(prefix), brackets_(brackets), repeat_(repeat) {}

bool ExportLines::next(QString* line) {
    while (pass_ <= repeat_) {
        if (!lines_)
            lines_.emplace(text_);
        QStringView view;
        if (lines_->next(&view)) {
            const qint64 at = view.data() ? view.data() - text_.constData() : 0;
            const qint64 end = at + view.size() + 1;
            // Each pass counts text size plus one, so in "ab\ncd" with one repeat, "cd" ends at 6
            // and, in the second pass, at 12 of 12.
            done_ = pass_ * qint64(text_.size() + 1) + end;
            *line = readout::SpokenLine(prefix_, view, brackets_);
            return true;
        }
        lines_.reset();
        ++pass_;
    }
    done_ = total();
    return false;
}

} // namespace nv::audioexport
