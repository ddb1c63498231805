#pragma once
// Shared by the information dialog tests: a private settings store and machine registry,
// the trace of acts, a chosen language, and scripts for the two modal dialogs.

#include "PrintQString.h"
#include "TraceFile.h"
#include "info/frmAbout.h"
#include "info/frmWrapperInfo.h"
#include "settings/LibraryContext.h"
#include "ui/AutoAnswer.h"

#include "DialogScript.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class InfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
        qputenv("NARRAVOX_SYSTEM_CONFIG_DIR", dir.filePath(QStringLiteral("etc")).toUtf8());
        qputenv("NARRAVOX_TRACE", tracePath().toUtf8());
        qunsetenv("NARRAVOX_AUTO_ANSWER");
        nv::ui::restartAutoAnswers();
        setLanguage(1000);
    }
    void TearDown() override {
        qunsetenv("NARRAVOX_TRACE");
        qunsetenv("NARRAVOX_AUTO_ANSWER");
        setLanguage(-1);
    }

    static void setLanguage(std::int16_t base) {
        nv::settings::LibraryContext::current().languageBase = base;
    }

    // HKEY_LOCAL_MACHINE as the machine's administrator would have written it.
    void writeMachineRegistry(const QString& body) {
        QDir().mkpath(dir.filePath(QStringLiteral("etc")));
        QFile file(dir.filePath(QStringLiteral("etc/machine.reg")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Windows Registry Editor Version 5.00\n\n" + body.toUtf8());
    }

    QString tracePath() const { return dir.filePath(QStringLiteral("trace.txt")); }
    QStringList traceOf(const QString& kind) const {
        return nv::test::traceLinesOf(tracePath(), kind);
    }

    QTemporaryDir dir;
};

// Scripts for the dialogs that tests open modally (a test that shows one itself has none).
using AboutScript = nv::test::DialogScript<nv::info::frmAbout>;
using WrapperInfoScript = nv::test::DialogScript<nv::info::frmWrapperInfo>;
