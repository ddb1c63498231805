#pragma once
// A test whose acts are traced into a file of its own (NARRAVOX_TRACE), read back as lines.

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class TracedTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        qputenv("NARRAVOX_TRACE", dir.filePath(QStringLiteral("trace.txt")).toUtf8());
    }
    void TearDown() override { qunsetenv("NARRAVOX_TRACE"); }

    QStringList traceLines() const {
        QFile file(dir.filePath(QStringLiteral("trace.txt")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QTemporaryDir dir;
};
