// Hostile help files: the time from showHelp until the viewer's window has painted its
// first page (or, for the words, from opening the book to the first search's answer), and
// the peak memory of the process, each book in a process of its own:
//   entities-200k, entities-1600k  a page of 200 000 or 1 600 000 '&' without ';'
//   deep                           contents nested 30 000 levels
//   pictures                       a 5000×5000 PNG shown as b.png?1 … b.png?30
//   words                          a 30 MB page of one-letter words, opened and searched
// Targets: at most 300 MB each; at most 2 s for each but the biggest pages, whose time
// grows in proportion to the page (Qt's own layout of 1.6 million characters takes
// seconds).
//   bench-help              writes the books and runs every case, each at most 300 s
//   bench-help CASE FILE    one case on a book written before
// Run with QT_QPA_PLATFORM=offscreen, or under xvfb-run for a real X server.
#include "HelpBooks.h"

#include "help/HelpBook.h"
#include "ui/HelpViewer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>

#include <sys/resource.h>

#include <cstdio>

namespace {

constexpr int kLimitSeconds = 300;

long peakMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

QByteArray book(const QString& name) {
    using namespace nv::test::chm;
    if (name.startsWith(u"entities-"))
        return helpBook("<p>" + QByteArray(name == u"entities-200k" ? 200'000 : 1'600'000, '&'));
    if (name == u"deep")
        return helpBook("<p>x</p>", nestedContents(30'000));
    if (name == u"pictures") {
        QByteArray page = "<p>";
        for (int i = 1; i <= 30; ++i)
            page += "<img src=\"b.png?" + QByteArray::number(i) + "\">";
        return helpBook(page, simpleContents(), {{"/b.png", blackPng(5000, 5000)}});
    }
    return helpBook("<p>" + QByteArray("a ").repeated(15'000'000));
}

int runCase(const QString& name, const QString& file, int argc, char** argv) {
    QElapsedTimer clock;
    if (name == u"words") {
        QCoreApplication app(argc, argv);
        clock.start();
        nv::help::HelpBook opened;
        if (opened.open(file) != nv::help::ChmError::None)
            return 1;
        const qint64 openMs = clock.elapsed();
        const qsizetype hits = opened.search(QStringLiteral("a")).value(0).count;
        std::printf("%-15s %8.2f s  peak %6ld MB  (opened in %.2f s, %lld words found)\n",
                    qPrintable(name), clock.elapsed() / 1000.0, peakMb(), openMs / 1000.0,
                    static_cast<long long>(hits));
        return 0;
    }
    qputenv("NARRAVOX_AUTO_ANSWER", "ok");
    QApplication app(argc, argv);
    clock.start();
    QString error;
    if (!nv::ui::showHelp(nullptr, file, nv::ui::HelpContents, &error)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(error));
        return 1;
    }
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            window->grab(); // lays out and paints the page, pictures and all
    std::printf("%-15s %8.2f s  peak %6ld MB\n", qPrintable(name), clock.elapsed() / 1000.0,
                peakMb());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 2)
        return runCase(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]), argc,
                       argv);
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    int failed = 0;
    std::printf("case              shown in  peak memory (targets: 300 MB; 2 s but for the "
                "1.6 million '&' and 30 MB of words)\n");
    for (const char* name : {"entities-200k", "entities-1600k", "deep", "pictures", "words"}) {
        const QString file = dir.filePath(QString::fromLatin1(name) + QStringLiteral(".chm"));
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(book(QString::fromLatin1(name))) < 0)
            return 1;
        out.close();
        std::fflush(stdout);
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(name), file});
        if (!child.waitForFinished(kLimitSeconds * 1000)) {
            child.kill();
            child.waitForFinished(-1);
            std::printf("%-15s more than %d s: stopped\n", name, kLimitSeconds);
            failed = 1;
        } else if (child.exitStatus() == QProcess::CrashExit) {
            std::printf("%-15s crashed\n", name);
            failed = 1;
        } else if (child.exitCode() != 0) {
            failed = 1;
        }
    }
    return failed;
}
