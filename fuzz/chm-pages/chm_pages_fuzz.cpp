// Any bytes as the contents, page and picture of a help book, shown by the viewer's page
// view: opening and searching the book and showing the page must neither crash nor build
// contents deeper than the viewer takes.

#include "HelpBooks.h"

#include "help/HelpBook.h"
#include "ui/HelpBrowser.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTextDocument>

#include <cstdint>
#include <cstdlib>

using namespace nv::help;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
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

    nv::ui::HelpBrowser view(&book, QStringLiteral("%1 is missing"), nullptr);
    view.resize(400, 300);
    view.setSource(nv::ui::HelpBrowser::pageUrl(book.defaultPage()));
    view.document()->documentLayout()->documentSize(); // lays the page out, pictures and all
    return 0;
}
