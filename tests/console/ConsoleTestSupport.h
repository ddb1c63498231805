#pragma once
// A console under test: a fresh trace file, no stored console settings, no automatic
// answers or picks left from an earlier test, an empty clipboard and English texts.

#include "ConsoleTexts.h"
#include "FakeNarravox.h"
#include "ProgramSettings.h"
#include "TraceFile.h"
#include "frmMain.h"

#include "registry/registry.h"
#include "ui/AutoAnswer.h"
#include "ui/CommandBar.h"
#include "ui/CommandBarModel.h"
#include "ui/Pickers.h"
#include "ui/QtTexts.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace nv::console::test {

class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        qputenv("NARRAVOX_TRACE", QFile::encodeName(path(QStringLiteral("trace.txt"))));
        // ctest runs the cases of this program side by side: each gets settings of its own.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(path(QStringLiteral("config"))));
        // Boxes and pickers a test does not answer take their default or cancel.
        answer("");
        pick(QString());
        nv::registry::RegDeleteTree(nv::registry::HKEY_CURRENT_USER,
                                    QStringLiteral("Software\\Tessaline\\Narravox Console"));
        QGuiApplication::clipboard()->clear();
        setLanguageBase(kEnglish);
        nv::ui::setQtTextsGerman(false);
    }
    void TearDown() override { qunsetenv("NARRAVOX_TRACE"); }

    QString path(const QString& name) const { return dir_.filePath(name); }

    // A started console talking to `fake`.
    std::unique_ptr<frmMain> start() {
        auto window = std::make_unique<frmMain>([this](_Narravox** object) {
            fake.AddRef();
            *object = &fake;
            return S_OK;
        });
        EXPECT_TRUE(window->Form_Load());
        return window;
    }

    // Trace lines of one kind, fields joined by tabs, the kind left out.
    QStringList traced(const QString& kind) const {
        QStringList lines;
        for (const QString& line : nv::test::traceLinesOf(path(QStringLiteral("trace.txt")), kind))
            lines << line.mid(kind.size() + 1);
        return lines;
    }

    static void answer(const char* answers) {
        qputenv("NARRAVOX_AUTO_ANSWER", answers);
        nv::ui::restartAutoAnswers();
    }
    static void pick(const QString& answers) {
        qputenv("NARRAVOX_AUTO_PICK", answers.toUtf8());
        nv::ui::restartAutoPicks();
    }
    static bool enabled(const frmMain& window, const char* key) {
        return window.commands()->isEnabled(QString::fromLatin1(key));
    }
    static void click(frmMain& window, const char* key) {
        window.commands()->click(QString::fromLatin1(key));
    }
    QString writeFile(const QString& name, const QByteArray& bytes) const {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    QByteArray readFile(const QString& name) const {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    FakeNarravox fake;

private:
    QTemporaryDir dir_;
};

} // namespace nv::console::test
