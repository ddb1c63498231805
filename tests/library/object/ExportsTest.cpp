#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

namespace {

QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Each shared library lets out exactly the symbols its export list names.
TEST(Exports, EachLibraryExportsExactlyItsList) {
    const struct {
        const char* library;
        const char* list;
    } libraries[] = {{NARRAVOX_LIBRARY, NARRAVOX_EXPORTS_LIST},
                     {NVCOM_LIBRARY, NVCOM_EXPORTS_LIST}};
    for (const auto& l : libraries) {
        QFile list(l.list);
        ASSERT_TRUE(list.open(QIODevice::ReadOnly)) << l.list;
        QStringList expected =
            QString::fromUtf8(list.readAll()).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
        expected.sort();

        const QString symbols = run("nm", {"-D", "--defined-only", l.library});
        ASSERT_FALSE(symbols.isEmpty()) << l.library;
        QStringList actual;
        for (const QString& line : symbols.split('\n')) {
            const QStringList fields = line.split(' ', Qt::SkipEmptyParts);
            // Lower-case types are not exports a caller can bind to: local symbols and the
            // standard library's unique objects (such as std::piecewise_construct), which stay
            // in the table whatever a version script says.
            if (fields.size() == 3 && fields[1].size() == 1 && fields[1][0].isUpper())
                actual << fields[2].section('@', 0, 0);
        }
        actual.sort();
        EXPECT_EQ(actual, expected) << l.library;
    }
}

// Programs link the runtime by its versioned name, so an incompatible runtime can sit
// beside it one day.
TEST(Exports, TheRuntimeCarriesItsInterfaceVersion) {
    const QString dynamic = run("readelf", {"-d", NVCOM_LIBRARY});
    EXPECT_TRUE(dynamic.contains("Library soname: [libnvcom.so.1]")) << dynamic.toStdString();
}

} // namespace
