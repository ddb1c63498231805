#include "diagnostics/Trace.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class TraceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("trace.txt"));
        qputenv("NARRAVOX_TRACE", path.toUtf8());
    }
    void TearDown() override { qunsetenv("NARRAVOX_TRACE"); }

    QByteArray contents() const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    QString path;
};

TEST_F(TraceTest, FieldsAreEscapedSoEveryActStaysOneLine) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"plain", "plain"},
        {"a\tb", "a\\tb"},
        {"line1\r\nline2", "line1\\r\\nline2"},
        {"C:\\Windows\\msagent", "C:\\\\Windows\\\\msagent"},
        {"\\t literal", "\\\\t literal"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nv::diagnostics::traceEscape(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST_F(TraceTest, AppendsOneTabSeparatedLinePerAct) {
    QFile existing(path);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("earlier\n");
    existing.close();

    nv::diagnostics::trace(QStringLiteral("agent.speak"),
                  {QStringLiteral("NV_Agent"), QStringLiteral("\\Spd=150\\Hallo\tWelt\nä")});
    nv::diagnostics::trace(QStringLiteral("agent.hide"), {QStringLiteral("NV_Agent")});
    nv::diagnostics::trace(QStringLiteral("dialog"), {QString()});

    EXPECT_EQ(contents(),
              QByteArray("earlier\n"
                         "agent.speak\tNV_Agent\t\\\\Spd=150\\\\Hallo\\tWelt\\n\xc3\xa4\n"
                         "agent.hide\tNV_Agent\n"
                         "dialog\t\n"));
}

TEST_F(TraceTest, OffOrUnwritableTraceNeverDisturbsTheCaller) {
    qunsetenv("NARRAVOX_TRACE");
    EXPECT_FALSE(nv::diagnostics::traceEnabled());
    nv::diagnostics::trace(QStringLiteral("agent.show"), {QStringLiteral("NV_Agent")});
    EXPECT_FALSE(QFile::exists(path));

    qputenv("NARRAVOX_TRACE", dir.filePath(QStringLiteral("missing/dir/trace.txt")).toUtf8());
    EXPECT_TRUE(nv::diagnostics::traceEnabled());
    nv::diagnostics::trace(QStringLiteral("agent.show"), {QStringLiteral("NV_Agent")});
}

} // namespace
