// Prints how long opening large documents takes. Targets: the RTF reader at 50 MB/s or
// more; a 5 MB RTF file shown in the editor within 1 s. Runs headless.
#include "DocumentFile.h"
#include "rtf/RtfReader.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <cstdio>

namespace {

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

QByteArray textDocument(qsizetype targetSize) {
    const QByteArray line = "A line of plain text with some words in it, \xc3\xa4\xc3\xb6\xc3\xbc "
                            "and \xe2\x82\xac, as a long document has many of them.\n";
    QByteArray text;
    text.reserve(targetSize + line.size());
    while (text.size() < targetSize)
        text += line;
    return text;
}

double seconds(const QElapsedTimer& timer) {
    return double(timer.nsecsElapsed()) / 1e9;
}

void openIntoEditor(const char* label, const QString& path, qsizetype bytes) {
    QPlainTextEdit editor;
    editor.resize(650, 440);
    editor.show();
    QElapsedTimer timer;
    timer.start();
    const nv::console::LoadedDocument document = nv::console::readDocumentFile(path);
    const double read = seconds(timer);
    editor.setPlainText(document.text);
    QApplication::processEvents();
    std::printf("%-22s %8.1f MB  read %6.3f s  shown %6.3f s\n", label, double(bytes) / 1e6, read,
                seconds(timer));
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;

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
    const QString textPath = dir.filePath(QStringLiteral("big.txt"));
    const QByteArray text = textDocument(50 * 1000 * 1000);
    for (const auto& [path, bytes] : {std::pair{rtfPath, rtf}, std::pair{textPath, text}}) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return 1;
    }
    openIntoEditor("5 MB RTF to editor", rtfPath, rtf.size());
    openIntoEditor("50 MB text to editor", textPath, text.size());
    return 0;
}
