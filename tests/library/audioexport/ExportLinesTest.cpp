/*
 * Checks the line source an export reads from: each case gives ExportLines a text, a prefix, a
 * bracket filter and a repeat count, then compares every line it yields and checks that done has
 * reached total. A second test traces the progress count after each line.
 */
#include "audioexport/ExportLines.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Drains next until it returns false; next fills the string it is given by pointer, so the loop
// variable lives only inside the for.
QStringList allLines(nv::audioexport::ExportLines& lines) {
    QStringList all;
    for (QString line; lines.next(&line);)
        all << line;
    return all;
}

// The lines a read-out would speak: its line cutting, prefix, bracket filter and passes.
TEST(ExportLines, TheLinesOfAReadOut) {
    // Repeat n gives n + 1 passes, so repeat 1 yields each line twice and empty text with repeat 2
    // gives three lines of only the prefix. The filter 0111 drops the round-bracket part "(b)" and
    // leaves its two spaces, "\r\n" cuts a line but a lone "\r" does not, and "|" and "\\" are
    // removed.
    const struct {
        QString text;
        QString brackets;
        qint64 repeat;
        QStringList expected;
    } cases[] = {
        {"one\ntwo", "1111", 0, {"P one", "P two"}},
        {"a (b) [c]\r\nd\re", "0111", 0, {"P a  [c]", "P d\re"}},
        {"x|y\\z", "1111", 1, {"P xyz", "P xyz"}},
        {"", "1111", 2, {"P ", "P ", "P "}},
    };
    for (const auto& c : cases) {
        nv::audioexport::ExportLines lines(c.text, "P ", c.brackets, c.repeat);
        EXPECT_EQ(allLines(lines), c.expected) << c.text.toStdString();
        EXPECT_EQ(lines.done(), lines.total()) << c.text.toStdString();
    }
}

TEST(ExportLines, ProgressGrowsWithEachLineAndPass) {
    const QString text = "ab\ncd";
    nv::audioexport::ExportLines lines(text, "", "1111", 1);
    QList<qint64> done;
    for (QString line; lines.next(&line);)
        done << lines.done();
    // Each line counts as its two characters plus one, so two lines over two passes add up to 3,
    // 6, 9 and 12, which is also the total.
    EXPECT_EQ(done, (QList<qint64>{3, 6, 9, 12}));
    EXPECT_EQ(lines.total(), 12);
}

} // namespace
