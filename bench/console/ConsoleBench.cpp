// Prints how long opening large documents takes and how much memory it needs, and how
// quickly the editor answers a key. Targets: the RTF reader at 50 MB/s or more; a 5 MB RTF
// file shown in the editor within 1 s; a 20 MB file of any shape opened (or refused with
// its reason) within 2 s and 300 MB; a key typed into a 5 MB document answered within
// 16 ms. Each file case runs in a process of its own, so its peak memory is its own.
// Runs headless. Exits with 2 when a target of the file cases or of typing was missed.
#include "DocumentFile.h"
#include "rtf/RtfReader.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextCursor>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <vector>

namespace {

constexpr double kOpenSeconds = 2.0;
constexpr double kOpenMegabytes = 300.0;
constexpr double kKeyMilliseconds = 16.0;

// A document as word processors write it: font and colour tables, formatted runs,
// escaped accents, Unicode with fallbacks and a picture now and then.
QByteArray rtfDocument(qsizetype targetSize) {
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}"
                     "{\\f1\\fcharset204 Arial Cyr;}}{\\colortbl;\\red0\\green0\\blue0;}\n";
    const QByteArray paragraph =
        "\\pard\\plain\\f0\\fs24 The quick {\\b brown} fox jumps over the {\\i lazy} dog. "
        "Caf\\'e9 cr\\'e8me br\\'fbl\\'e9e \\u8364?10, \\ldblquote quoted\\rdblquote\\tab "
        "{\\f1\\'cf\\'f0\\'e8\\'e2\\'e5\\'f2} and more plain words to fill the line.\\par\n";
    const QByteArray picture = "{\\*\\shppict{\\pict\\pngblip " + QByteArray(2000, 'a') + "}}\n";
    int n = 0;
    while (rtf.size() < targetSize) {
        rtf += paragraph;
        if (++n % 200 == 0)
            rtf += picture;
    }
    return rtf + "}";
}

// `piece` again and again up to the size.
QByteArray filled(const QByteArray& head, const QByteArray& piece, const QByteArray& tail,
                  qsizetype targetSize) {
    QByteArray bytes = head;
    bytes.reserve(targetSize + piece.size() + tail.size());
    while (bytes.size() + tail.size() < targetSize)
        bytes += piece;
    return bytes + tail;
}

const QByteArray kProseLine =
    "A line of plain text with some words in it, \xc3\xa4\xc3\xb6\xc3\xbc "
    "and \xe2\x82\xac, as a long document has many of them.\n";

struct FileCase {
    const char* name;
    std::function<QByteArray()> bytes;
};

constexpr qsizetype k20MB = 20 * 1000 * 1000;

// The shapes of the issue at 20 MB, and the largest documents the editor still opens.
const std::vector<FileCase>& fileCases() {
    static const std::vector<FileCase> cases = {
        {"20 MB one line", [] { return QByteArray(k20MB, 'x'); }},
        {"20 MB of x\\n", [] { return filled("", "x\n", "", k20MB); }},
        {"20 MB RTF of \\par", [] { return filled("{\\rtf1 ", "\\par ", "}", k20MB); }},
        {"20 MB RTF one line", [] { return filled("{\\rtf1 ", "abc", "}", k20MB); }},
        {"20 MB prose", [] { return filled("", kProseLine, "", k20MB); }},
        {"limit: lines of x",
         [] { return filled("", "x\n", "", qsizetype(nv::console::kMaxLines - 1) * 2); }},
        {"limit: prose",
         [] { return filled("", kProseLine, "", nv::console::kMaxCharacters - 100); }},
        {"limit: long lines", [] {
             const QByteArray line = QByteArray(nv::console::kMaxLineLength, 'x') + '\n';
             return filled("", line, "", nv::console::kMaxCharacters - line.size());
         }}};
    return cases;
}

double seconds(const QElapsedTimer& timer) {
    return double(timer.nsecsElapsed()) / 1e9;
}

// The process's peak resident memory.
double peakMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

QPlainTextEdit* shownEditor() {
    auto* editor = new QPlainTextEdit;
    editor->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    editor->resize(650, 440);
    editor->show();
    QApplication::processEvents();
    return editor;
}

// One file case: written, then opened as the editor opens it (read, checked, shown).
int runFileCase(const FileCase& c) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("document"));
    {
        QFile file(path);
        const QByteArray bytes = c.bytes();
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return 1;
    }
    QPlainTextEdit* editor = shownEditor();
    // The peak from here on: making the file's bytes is not opening them.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
    clear.close();
    const double before = peakMegabytes();
    QElapsedTimer timer;
    timer.start();
    const nv::console::LoadedDocument document = nv::console::readDocumentFile(path);
    const double read = seconds(timer);
    if (document.ok()) {
        editor->setPlainText(document.text);
        QApplication::processEvents();
    }
    const double total = seconds(timer);
    const double peak = peakMegabytes();
    const bool met = total <= kOpenSeconds && peak <= kOpenMegabytes;
    std::printf("%-22s read %6.3f s  %-8s %6.3f s  peak %6.0f MB (%4.0f before)  %s\n", c.name,
                read, document.ok() ? "shown" : "refused", total, peak, before,
                met ? "ok" : "MISSED");
    delete editor;
    return met ? 0 : 2;
}

// The CPU time this thread has used: on a machine shared with other work the wall time
// of a key also counts the waits for a core, which a user's own desktop would not have.
double threadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Keys typed into the middle of a document and at the end of its longest line: the time
// from a key to the editor having laid out and painted it, in CPU time (the target) and
// wall time.
bool typing(const char* label, const QString& text, int cursorPosition) {
    QPlainTextEdit* editor = shownEditor();
    editor->setPlainText(text);
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(cursorPosition);
    editor->setTextCursor(cursor);
    editor->setFocus();
    QApplication::processEvents();
    std::vector<double> times;
    std::vector<double> walls;
    for (int i = 0; i < 200; ++i) {
        QElapsedTimer timer;
        timer.start();
        const double cpu = threadMilliseconds();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(editor, &press);
        QApplication::sendEvent(editor, &release);
        QApplication::processEvents();
        times.push_back(threadMilliseconds() - cpu);
        walls.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    std::sort(walls.begin(), walls.end());
    const double p95 = times[times.size() * 95 / 100];
    const bool met = p95 <= kKeyMilliseconds;
    std::printf("%-28s %4.1f MB  key CPU median %5.2f ms  95%% %5.2f ms  max %5.2f ms  (wall "
                "median %5.2f, 95%% %5.2f ms)  %s\n",
                label, double(text.size()) / 1e6, times[times.size() / 2], p95, times.back(),
                walls[walls.size() / 2], walls[walls.size() * 95 / 100], met ? "ok" : "MISSED");
    delete editor;
    return met;
}

int runTyping() {
    const QString prose = QString::fromUtf8(filled("", kProseLine, "", 5 * 1000 * 1000));
    bool met = typing("typing, 5 MB prose", prose, int(prose.size() / 2));
    // The longest line the editor opens, without a break opportunity, amid the prose.
    const qsizetype middle = prose.indexOf(QLatin1Char('\n'), prose.size() / 2) + 1;
    const QString withLongLine = prose.left(middle) +
                                 QString(nv::console::kMaxLineLength, QLatin1Char('x')) +
                                 QLatin1Char('\n') + prose.mid(middle);
    met = typing("typing, 5 MB, longest line", withLongLine,
                 int(middle + nv::console::kMaxLineLength - 1)) &&
          met;
    return met ? 0 : 2;
}

int runRtf(const QTemporaryDir& dir) {
    const QByteArray rtf = rtfDocument(5 * 1000 * 1000);
    QElapsedTimer timer;
    constexpr int runs = 5;
    timer.start();
    qsizetype chars = 0;
    for (int i = 0; i < runs; ++i)
        chars += nv::rtf::rtfToPlainText(rtf).text.size();
    const double perRun = seconds(timer) / runs;
    std::printf("%-22s %8.1f MB  %6.1f MB/s (%lld characters)\n", "RTF reader",
                double(rtf.size()) / 1e6, double(rtf.size()) / 1e6 / perRun,
                static_cast<long long>(chars / runs));

    const QString rtfPath = dir.filePath(QStringLiteral("big.rtf"));
    QFile file(rtfPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(rtf) != rtf.size())
        return 1;
    file.close();
    QPlainTextEdit* editor = shownEditor();
    timer.restart();
    const nv::console::LoadedDocument document = nv::console::readDocumentFile(rtfPath);
    const double read = seconds(timer);
    editor->setPlainText(document.text);
    QApplication::processEvents();
    std::printf("%-22s %8.1f MB  read %6.3f s  shown %6.3f s%s\n", "5 MB RTF to editor",
                double(rtf.size()) / 1e6, read, seconds(timer), document.ok() ? "" : "  (refused)");
    delete editor;
    return document.ok() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--case") == 0) {
        const int index = std::atoi(argv[2]);
        if (index < 0 || size_t(index) >= fileCases().size())
            return 1;
        return runFileCase(fileCases()[size_t(index)]);
    }
    if (argc == 2 && std::strcmp(argv[1], "--typing") == 0)
        return runTyping();

    QTemporaryDir dir;
    int status = runRtf(dir);
    std::fflush(stdout);
    const auto child = [&status](const QStringList& arguments) {
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(QCoreApplication::applicationFilePath(), arguments);
        if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit) {
            std::printf("%s: did not finish\n", qPrintable(arguments.join(QLatin1Char(' '))));
            status = std::max(status, 1);
        } else {
            status = std::max(status, process.exitCode());
        }
    };
    for (size_t i = 0; i < fileCases().size(); ++i)
        child({QStringLiteral("--case"), QString::number(i)});
    child({QStringLiteral("--typing")});
    return status;
}
