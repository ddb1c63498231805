#pragma once
// Shared by the language dialog and import tests: a clean settings store and a fake set
// of engines per test, the trace of acts, and a script for the language dialog that runs
// when it shows (a dialog that shows without a script is cancelled and recorded, so a
// wrong path never hangs a test).

#include "DialogScript.h"
#include "TraceFile.h"

#include "forms/frmSetLang.h"
#include "registry/registry.h"
#include "settings/LibraryContext.h"
#include "settings/SettingsStore.h"
#include "speech/EngineRegistry.h"
#include "speech/FakeEngine.h"
#include "ui/AutoAnswer.h"

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// What the test does with the language dialog once it shows.
using DialogScript = nv::test::DialogScript<nv::forms::frmSetLang>;
using DialogStep = DialogScript::Step;

// Clicks the row of the language list with this key ("US" or "DE").
inline void clickLanguage(nv::forms::frmSetLang& dialog, const QString& key) {
    QListWidget* list = dialog.lvLanguages();
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->data(Qt::UserRole).toString() == key) {
            const QRect rect = list->visualItemRect(list->item(row));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
            return;
        }
    }
    ADD_FAILURE() << "no row " << key.toStdString();
}

inline DialogStep chooseAndPress(const QString& key, bool ok) {
    return [key, ok](nv::forms::frmSetLang& dialog) {
        if (!key.isEmpty())
            clickLanguage(dialog, key);
        QTest::mouseClick(ok ? dialog.cmdOK() : dialog.cmdCancel(), Qt::LeftButton);
    };
}

class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // ctest runs the cases of one program side by side: each gets its own store.
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
        qputenv("NARRAVOX_TRACE", tracePath().toUtf8());
        qunsetenv("NARRAVOX_AUTO_ANSWER");
        nv::ui::restartAutoAnswers();
        nv::registry::RegDeleteTree(nv::registry::HKEY_CURRENT_USER,
                                    QStringLiteral("Software\\Tessaline"));
        resetContext();
        truVoicePeter = nv::speech::FakeEngine::makeMode(QStringLiteral("TruVoice"), 1033,
                                                         QStringLiteral("Peter"));
        lhHans = nv::speech::FakeEngine::makeMode(QStringLiteral("L&H TTS3000"), 1031,
                                                  QStringLiteral("Hans"));
        lhHans.maxPitch = 400;
        setEngines({truVoicePeter, lhHans});
    }
    void TearDown() override {
        qunsetenv("NARRAVOX_TRACE");
        qunsetenv("NARRAVOX_AUTO_ANSWER");
        nv::speech::EngineRegistry::system().resetFromEnvironment();
        resetContext();
    }

    static void resetContext() {
        nv::settings::LibraryContext& context = nv::settings::LibraryContext::current();
        context.languageBase = -1;
        context.languageDialogResult = 0;
    }

    static void setEngines(QList<nv::speech::SpeechMode> modes) {
        nv::speech::EngineRegistry::system().setEngines(
            {std::make_shared<nv::speech::FakeEngine>(std::move(modes))});
    }
    static void answer(const char* answers) { qputenv("NARRAVOX_AUTO_ANSWER", answers); }

    static void writeOld(const QString& name, const QString& value) {
        nv::registry::RegWriteString(nv::settings::kOldSettingsKey, name, value);
    }
    static void writeNew(const QString& name, const QString& value) {
        nv::registry::RegWriteString(nv::settings::kSettingsKey, name, value);
    }
    // The stored text, or "<unset>".
    static QString stored(const QString& name) {
        return nv::registry::RegReadString(nv::settings::kSettingsKey, name,
                                           QStringLiteral("<unset>"));
    }
    static bool oldKeyExists(const QString& path) {
        nv::registry::HKEY key = nullptr;
        const bool exists = nv::registry::RegOpenKeyEx(nv::registry::HKEY_CURRENT_USER, path,
                                                       nv::registry::KEY_READ, &key) == 0;
        nv::registry::RegCloseKey(key);
        return exists;
    }

    QString tracePath() const { return dir.filePath(QStringLiteral("trace.txt")); }
    QStringList trace() const { return nv::test::traceLines(tracePath()); }
    QStringList traceOf(const QString& kind) const {
        return nv::test::traceLinesOf(tracePath(), kind);
    }

    QTemporaryDir dir;
    DialogScript script;
    nv::speech::SpeechMode truVoicePeter;
    nv::speech::SpeechMode lhHans;
};
