#pragma once
// A test whose acts are traced into a file of its own (NARRAVOX_TRACE), read back as lines.

#include "TraceFile.h"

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
        return nv::test::traceLines(dir.filePath(QStringLiteral("trace.txt")));
    }

    QTemporaryDir dir;
};
