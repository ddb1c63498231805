// bench_speechd: with no Speech Dispatcher running, the engine must cost nothing. Each
// figure is the median of fresh processes (first use is what costs), with the engines of
// before ("espeak,flite") and of now (the default, with "speechd"), alternating:
//   create  CoCreateInstance of the Narravox object and its Release
//   list    the registry's complete list of modes, as --list-voices and the options
//           dialog get it
//   say     the wall time of `narravox-say --list-voices` (the whole program)
// Target: each difference within ±5 ms. Prints a table; exits 1 when a target is missed.
// Usage: bench_speechd BUILD_DIR   (the library is registered in a private settings folder)

#include "speech/EngineRegistry.h"

#include <narravox/narravox.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int runs = 15;

// In a child: one measured act, its time in microseconds on stdout.
int child(const QString& what) {
    QElapsedTimer clock;
    clock.start();
    if (what == "create") {
        _Narravox* nv = nullptr;
        if (FAILED(CoCreateInstance(CLSID_Narravox, nullptr, CLSCTX_INPROC_SERVER, IID__Narravox,
                                    reinterpret_cast<void**>(&nv))))
            return 2;
        nv->Release();
    } else if (what == "list") {
        if (nv::speech::EngineRegistry::system().modes().isEmpty())
            return 2;
    }
    std::printf("%lld\n", clock.nsecsElapsed() / 1000);
    return 0;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Milliseconds of one run: the child's own figure, or the wall time of a program.
double once(const QString& program, const QStringList& args, const QProcessEnvironment& env,
            bool wall) {
    QProcess p;
    p.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "bench_speechd: %s %s failed: %s\n", qPrintable(program),
                     qPrintable(args.join(' ')), p.readAllStandardError().constData());
        std::exit(2);
    }
    if (wall)
        return double(clock.nsecsElapsed()) / 1e6;
    return p.readAllStandardOutput().trimmed().toDouble() / 1e3;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && QByteArray(argv[1]) == "--child")
        return child(QString::fromLatin1(argv[2]));
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: bench_speechd BUILD_DIR\n", stderr);
        return 2;
    }
    const QString build = QString::fromLocal8Bit(argv[1]);
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A runtime folder of our own: no Speech Dispatcher's socket is there.
    env.insert("XDG_RUNTIME_DIR", home.filePath("run"));
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.remove("SPEECHD_ADDRESS");
    env.remove("NARRAVOX_AUDIO");
    QProcess regsvr;
    regsvr.setProcessEnvironment(env);
    regsvr.start(build + "/bin/narravox-regsvr", {build + "/lib/libnarravox.so"});
    if (!regsvr.waitForFinished(60000) || regsvr.exitCode() != 0) {
        std::fputs("bench_speechd: the library could not be registered\n", stderr);
        return 2;
    }

    QProcessEnvironment before = env, now = env;
    before.insert("NARRAVOX_SPEECH", "espeak,flite");
    now.remove("NARRAVOX_SPEECH");
    const QString self = QCoreApplication::applicationFilePath();
    struct Row {
        const char* name;
        QString program;
        QStringList args;
        bool wall;
    } rows[] = {
        {"create", self, {"--child", "create"}, false},
        {"list", self, {"--child", "list"}, false},
        {"say", build + "/bin/narravox-say", {"--list-voices"}, true},
    };
    std::printf("%-8s %14s %14s %10s %8s\n", "figure", "before (ms)", "now (ms)", "diff", "goal");
    bool met = true;
    for (const Row& r : rows) {
        std::vector<double> a, b;
        for (int i = 0; i < runs; ++i) {
            a.push_back(once(r.program, r.args, before, r.wall));
            b.push_back(once(r.program, r.args, now, r.wall));
        }
        const double diff = median(b) - median(a);
        met = met && diff <= 5.0 && diff >= -5.0;
        std::printf("%-8s %14.2f %14.2f %+10.2f %8s\n", r.name, median(a), median(b), diff,
                    "±5 ms");
    }
    return met ? 0 : 1;
}
