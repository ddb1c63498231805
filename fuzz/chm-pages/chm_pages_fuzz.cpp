// Any bytes as the contents, page and picture of a help book, prepared as the viewer does:
// opening and searching the book, preparing its page for Qt and decoding its picture must
// neither crash nor build contents deeper than the viewer takes.

#include "HelpBooks.h"

#include "help/HelpBook.h"
#include "help/HtmlScan.h"
#include "ui/HelpPictures.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>

using namespace nv::help;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype firstZero = bytes.indexOf('\0');
    const qsizetype secondZero = firstZero < 0 ? -1 : bytes.indexOf('\0', firstZero + 1);
    const QByteArray contents = firstZero < 0 ? bytes : bytes.first(firstZero);
    const QByteArray page =
        firstZero < 0
            ? QByteArray()
            : bytes.sliced(firstZero + 1, (secondZero < 0 ? size : secondZero) - firstZero - 1);
    const QByteArray picture = secondZero < 0 ? QByteArray() : bytes.sliced(secondZero + 1);

    HelpBook book;
    using nv::test::chm::File;
    if (book.open(nv::test::chm::helpBook(page, contents, {File("/b.png", picture)})) !=
        ChmError::None)
        return 0;
    int parentLevel = -1;
    for (const SiteMapEntry& entry : book.contents()) {
        if (entry.level > kMaxSiteMapLevel || entry.level > parentLevel + 1)
            std::abort(); // deeper than the viewer's tree is built
        parentLevel = entry.level;
    }
    book.search(QStringLiteral("a b"));

    // What the viewer makes of the page and its picture before Qt lays them out (a widget
    // and Qt's layout took nine tenths of the time, and are not ours to fuzz).
    withBreaksInLongWords(decodePage(book.file(book.defaultPage())));
    nv::ui::HelpPictures pictures(&book);
    pictures.newPage();
    for (const char* name : {"b.png?1", "b.png#x", "b.png"})
        pictures.picture(QString::fromLatin1(name));
    return 0;
}
