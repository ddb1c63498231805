// Any bytes as a document file: the reader ends with a text within the editor's limits,
// its breaks made "\n", or with a reason and no text.
#include "DocumentFile.h"

#include <QList>
#include <QStringView>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const nv::console::LoadedDocument document = nv::console::readDocumentBytes(bytes);
    if (!document.ok()) {
        if (!document.text.isEmpty() || document.error.isEmpty())
            __builtin_trap();
        return 0;
    }
    const QString& text = document.text;
    if (text.contains(QLatin1Char('\r')) || text.size() > nv::console::kMaxCharacters)
        __builtin_trap();
    if (document.lineBreak != QLatin1String("\n") && document.lineBreak != QLatin1String("\r\n") &&
        document.lineBreak != QLatin1String("\r"))
        __builtin_trap();
    qint64 lines = 0;
    for (const QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        if (line.size() > nv::console::kMaxLineLength)
            __builtin_trap();
        ++lines;
    }
    if (lines > nv::console::kMaxLines)
        __builtin_trap();
    return 0;
}
