/*
 * Fixture for read-out tests. SetUp isolates each test with a config folder and a trace file
 * inside a temporary folder, automatic answers for message boxes, an emptied settings tree, the
 * test character file, and a fake engine offering the single voice Peter. It then creates the
 * object and stores a complete set of settings that select that character and voice. Helpers call
 * ReadOut, ReadOutEx and ShowAgent from ReadOutCall values, and read the trace file back as agent
 * acts, spoken texts and message boxes. TearDown resets the process-wide state, so SetUp can run
 * again, also from inside a test.
 */
#pragma once
// The object with a clean settings store, a fake voice, the small test character in a
// folder of its own, and the trace of acts, for tests of the read-out.

#include "PrintQString.h"
#include "TestCharacter.h"
#include "TraceFile.h"

#include "com/Bstr.h"
#include "object/Narravox.h"
#include "readout/ReadOutContext.h"
#include "readout/frmAgent.h"
#include "registry/registry.h"
#include "settings/LibraryContext.h"
#include "settings/SettingsStore.h"
#include "speech/EngineRegistry.h"
#include "speech/FakeEngine.h"
#include "ui/AutoAnswer.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using nv::com::Bstr;

// Optional arguments of ReadOut at their not-given values unless set.
struct ReadOutCall {
    // Empty strings and -1 stand for arguments left out. A test sets only what it needs with
    // designated initializers, e.g. {.text = "x", .repeat = 2}.
    QString text;
    QString agentPath, agentFile, modeId;
    LONG speed = -1, pitch = -1, volume = -1;
    SHORT repeat = -1;
    QString brackets;
};

class ReadOutTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Points the per-user config folder into the temporary folder, so stored settings live and
        // die with it.
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
        // The trace file is removed before anything runs, so trace() sees only this test's acts,
        // also when SetUp is run again inside a test.
        QFile::remove(tracePath());
        qputenv("NARRAVOX_TRACE", tracePath().toUtf8());
        // Four automatic OK answers for message boxes; restarting them gives each SetUp all four
        // again.
        qputenv("NARRAVOX_AUTO_ANSWER", "ok,ok,ok,ok");
        nv::ui::restartAutoAnswers();
        // Deletes the whole settings tree, so every stored value comes from this SetUp or from the
        // test itself.
        nv::registry::RegDeleteTree(nv::registry::HKEY_CURRENT_USER,
                                    QStringLiteral("Software\\Tessaline"));
        ASSERT_TRUE(nv::acs::test::writeTestCharacter(dir.filePath(QStringLiteral("Tester.acs"))));

        peter = nv::speech::FakeEngine::makeMode(QStringLiteral("TruVoice"), 1033,
                                                 QStringLiteral("Peter"));
        // The engine registry is process-wide; TearDown restores it from the environment.
        engine = std::make_shared<nv::speech::FakeEngine>(QList{peter}, 0);
        nv::speech::EngineRegistry::system().setEngines({engine});

        object = nv::object::Narravox::create();
        // These settings form a complete set: with any one of them missing, ReadOut shows a
        // message and reads nothing. Lang 1000 gives the English texts and 2000 the German ones.
        store("Lang", "1000");
        store("AgentPath", dir.path());
        store("SelAgentFile", "Tester.acs");
        // The stored voice is driver, language, speaker and braced mode id, joined by " - ".
        store("Voice", "TruVoice - English - Peter - " + peter.bracedModeId());
        store("VoiceSpeed", "150");
        store("VoicePitch", "100");
        store("VoiceVolume", "65535");
        store("RepeatText", "0");
        store("Brackets", "1111");
    }

    // Unloads the character before releasing the object. It then resets the process-wide state the
    // tests change: the trace and answer variables, the engine registry, the stop flag and the
    // language base.
    void TearDown() override {
        nv::readout::frmAgent::unloadInstance();
        object.reset();
        qunsetenv("NARRAVOX_TRACE");
        qunsetenv("NARRAVOX_AUTO_ANSWER");
        nv::speech::EngineRegistry::system().resetFromEnvironment();
        nv::readout::ReadOutContext::current().stopFlag = false;
        nv::settings::LibraryContext::current().languageBase = -1;
    }

    // Writes a string value under the library's settings key.
    static void store(const QString& name, const QString& value) {
        nv::registry::RegWriteString(nv::settings::kSettingsKey, name, value);
    }
    // Deletes one value from the settings key, so that the setting counts as missing.
    static void unset(const QString& name) {
        nv::registry::HKEY key = nullptr;
        nv::registry::RegOpenKeyEx(nv::registry::HKEY_CURRENT_USER, nv::settings::kSettingsKey,
                                   nv::registry::KEY_ALL_ACCESS, &key);
        nv::registry::RegDeleteValue(key, name);
        nv::registry::RegCloseKey(key);
    }

    // ReadOut takes its numbers by pointer, so they are copied into locals first; the Bstr objects
    // own the strings for the length of the call.
    HRESULT readOut(const ReadOutCall& call) {
        Bstr text(call.text), path(call.agentPath), file(call.agentFile), mode(call.modeId),
            brackets(call.brackets);
        LONG speed = call.speed, pitch = call.pitch, volume = call.volume;
        SHORT repeat = call.repeat;
        return object->ReadOut(text.ref(), path.ref(), file.ref(), mode.ref(), &speed, &pitch,
                               &volume, &repeat, brackets.ref());
    }
    HRESULT readOutEx(const ReadOutCall& call) {
        Bstr text(call.text), mode(call.modeId), brackets(call.brackets);
        LONG speed = call.speed, pitch = call.pitch, volume = call.volume;
        SHORT repeat = call.repeat;
        return object->ReadOutEx(text.ref(), mode.ref(), &speed, &pitch, &volume, &repeat,
                                 brackets.ref());
    }
    HRESULT showAgent(const QString& path = {}, const QString& file = {}) {
        Bstr p(path), f(file);
        return object->ShowAgent(p.ref(), f.ref());
    }

    QString tracePath() const { return dir.filePath(QStringLiteral("trace.txt")); }

    // Trace lines as fields, unescaped.
    QList<QStringList> trace() const { return nv::test::traceActs(tracePath()); }
    // The texts sent to the character, in order.
    QStringList spoken() const {
        QStringList texts;
        for (const QStringList& line : trace()) {
            if (line.value(0) == QLatin1String("agent.speak"))
                texts << line.value(2);
        }
        return texts;
    }
    // The kinds of the agent acts and message boxes, in order.
    QStringList acts() const {
        QStringList kinds;
        for (const QStringList& line : trace())
            kinds << line.value(0);
        return kinds;
    }
    // Field 3 of a msgbox line is its text; fields 1 and 2 hold the title and flags.
    QStringList messages() const {
        QStringList texts;
        for (const QStringList& line : trace()) {
            if (line.value(0) == QLatin1String("msgbox"))
                texts << line.value(3);
        }
        return texts;
    }

    // Owns the temporary folder, which is deleted with the fixture after TearDown.
    QTemporaryDir dir;
    nv::speech::SpeechMode peter;
    std::shared_ptr<nv::speech::FakeEngine> engine;
    nv::com::ComPtr<nv::object::Narravox> object;
};

// These tags open every spoken line under the stored settings: speed 150, pitch 100 and volume
// 65535.
inline const QString Prefix = QStringLiteral("\\spd=150\\\\pit=100\\\\vol=65535\\");
