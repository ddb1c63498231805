// Time from ShowOptionsDlg to the options dialog's first paint (median of 5 openings):
//  1. with the installed espeak-ng and flite voices (target: at most 300 ms on one core),
//  2. with 100, 500 and 2 000 fake modes, to show how opening grows with the modes.
// Run with QT_QPA_PLATFORM=offscreen, or under xvfb-run for a real X server.
#include "TestCharacter.h"

#include "object/Narravox.h"
#include "options/frmOptions.h"
#include "settings/SettingsStore.h"
#include "speech/EngineRegistry.h"
#include "speech/FakeEngine.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Closes the dialog at its first paint and keeps the time it took to get there.
class FirstPaint : public QObject {
public:
    // Installs itself as a filter on the whole application, so the paint events of every widget
    // pass through eventFilter; the clock is held by reference, so the caller starts it after
    // construction and must keep it alive as long as this object.
    explicit FirstPaint(QElapsedTimer& clock) : clock_(clock) { qApp->installEventFilter(this); }
    ~FirstPaint() override { qApp->removeEventFilter(this); }
    // Milliseconds from the clock's start to the first paint of any widget whose window is a
    // frmOptions; it stays -1 until then, which medianOpeningMs reads as the dialog never having
    // opened.
    qint64 ms = -1;

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only the first paint counts: once ms is set, later paints are ignored, which is why each
        // opening builds a FirstPaint of its own.
        if (event->type() == QEvent::Paint && ms < 0) {
            auto* widget = qobject_cast<QWidget*>(watched);
            auto* dialog =
                widget ? qobject_cast<nv::options::frmOptions*>(widget->window()) : nullptr;
            if (dialog) {
                ms = clock_.elapsed();
                // The dialog is rejected through a queued call rather than from inside the filter,
                // so it closes from the event loop after the paint has finished; the QPointer
                // makes the call do nothing if the dialog is gone by then.
                QPointer<nv::options::frmOptions> target(dialog);
                QMetaObject::invokeMethod(
                    this,
                    [target] {
                        if (target)
                            target->reject();
                    },
                    Qt::QueuedConnection);
            }
        }
        // Never swallows an event, so the dialog paints as it would without the filter.
        return false;
    }

private:
    QElapsedTimer& clock_;
};

// Each of the five openings uses a fresh Narravox object and filter; the sorted times' middle
// entry, index 5 / 2 = 2, is the median, and -1 comes back as soon as one opening fails.
double medianOpeningMs(const char* name) {
    std::vector<qint64> times;
    for (int run = 0; run < 5; ++run) {
        const auto object = nv::object::Narravox::create();
        QElapsedTimer clock;
        FirstPaint paint(clock);
        ClickButtons result = OK;
        clock.start();
        // paint.ms is read after ShowOptionsDlg returns, so an opening that returned without a
        // paint of the dialog counts as a failure.
        if (FAILED(object->ShowOptionsDlg(&result)) || paint.ms < 0) {
            std::fprintf(stderr, "%s: the dialog did not open\n", name);
            return -1;
        }
        times.push_back(paint.ms);
    }
    std::sort(times.begin(), times.end());
    return double(times[times.size() / 2]);
}

QList<nv::speech::SpeechMode> fakeModes(int count) {
    QList<nv::speech::SpeechMode> modes;
    // Twenty driver names and six language ids repeat across the modes: mode 25, for instance, is
    // Driver 5 (25 % 20) with languages[1] = 1031 (25 % 6) and is named Voice 25.
    const int languages[] = {1033, 1031, 1036, 1040, 3082, 2057};
    for (int i = 0; i < count; ++i)
        modes << nv::speech::FakeEngine::makeMode(QStringLiteral("Driver %1").arg(i % 20),
                                                  languages[i % 6],
                                                  QStringLiteral("Voice %1").arg(i));
    return modes;
}

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings and runtime files go to a temporary directory that is removed when main returns.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
    qputenv("XDG_RUNTIME_DIR", home.filePath("run").toUtf8());
    qputenv("NARRAVOX_AUDIO", "null");
    QApplication app(argc, argv);
    const QString agents = home.filePath("agents");
    QDir().mkpath(agents);
    nv::acs::test::writeTestCharacter(agents + "/Tester.acs");
    nv::registry::RegWriteString(nv::settings::kSettingsKey, "Lang", "1000");
    nv::registry::RegWriteString(nv::settings::kSettingsKey, "AgentPath", agents);
    nv::registry::RegWriteString(nv::settings::kSettingsKey, "SelAgentFile", "Tester.acs");

    auto& registry = nv::speech::EngineRegistry::system();
    // Counted before the loop, because setEngines there replaces the registry's engines for every
    // later opening.
    const int realModes = int(registry.modes().size());
    std::printf("ShowOptionsDlg to first paint (median of 5):\n");
    std::printf("  installed voices (%5d modes): %7.1f ms (target <= 300 ms)\n", realModes,
                medianOpeningMs("installed voices"));
    for (const int count : {100, 500, 2000}) {
        // Each count replaces the engine list outright, so the 500 and 2000 runs do not include
        // the modes of earlier runs.
        registry.setEngines({std::make_shared<nv::speech::FakeEngine>(fakeModes(count))});
        std::printf("  fake modes       (%5d modes): %7.1f ms\n", count,
                    medianOpeningMs("fake modes"));
    }
    return 0;
}
