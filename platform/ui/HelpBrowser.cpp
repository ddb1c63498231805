#include "ui/HelpBrowser.h"

#include "help/HtmlScan.h"

#include <QTextDocument>

namespace nv::ui {

namespace {
const QString kScheme = QStringLiteral("nvhelp");
}

HelpBrowser::HelpBrowser(const nv::help::HelpBook* book, const QString& missingText,
                         QWidget* parent)
    : QTextBrowser(parent), book_(book), missingText_(missingText), pictures_(book) {
    setOpenLinks(false); // the window decides where a link goes
}

QUrl HelpBrowser::pageUrl(const QString& local) {
    QUrl url;
    url.setScheme(kScheme);
    url.setPath(nv::help::HelpBook::bookPath(local));
    const qsizetype hash = local.indexOf(u'#');
    if (hash >= 0)
        url.setFragment(local.mid(hash + 1));
    return url;
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    if (url.scheme() != kScheme)
        return {};
    if (type == QTextDocument::HtmlResource) {
        // A new page is asked for first, then its pictures: they start a new budget, and
        // the pictures the last page left in the document go with it.
        pictures_.newPage();
        document()->clear();
        if (!book_->contains(url.path()))
            return QStringLiteral("<p>%1</p>").arg(missingText_.arg(url.path().toHtmlEscaped()));
        return nv::help::withBreaksInLongWords(nv::help::decodePage(book_->file(url.path())));
    }
    if (type == QTextDocument::StyleSheetResource)
        return nv::help::decodePage(book_->file(url.path()));
    if (type == QTextDocument::ImageResource) {
        const QPixmap picture = pictures_.picture(url.path());
        return picture.isNull() ? QVariant() : QVariant(picture);
    }
    const QByteArray data = book_->file(url.path());
    if (data.isEmpty())
        return {};
    return data;
}

} // namespace nv::ui
