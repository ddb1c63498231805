#include "ui/HelpBrowser.h"

#include "help/HtmlScan.h"

#include <QBuffer>
#include <QImageReader>
#include <QTextDocument>

namespace nv::ui {

namespace {
const QString kScheme = QStringLiteral("nvhelp");
}

HelpBrowser::HelpBrowser(const nv::help::HelpBook* book, const QString& missingText,
                         QWidget* parent)
    : QTextBrowser(parent), book_(book), missingText_(missingText) {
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
        pagePictures_.clear();
        pagePixels_ = 0;
        document()->clear();
        if (!book_->contains(url.path()))
            return QStringLiteral("<p>%1</p>").arg(missingText_.arg(url.path().toHtmlEscaped()));
        return nv::help::withBreaksInLongWords(nv::help::decodePage(book_->file(url.path())));
    }
    if (type == QTextDocument::StyleSheetResource)
        return nv::help::decodePage(book_->file(url.path()));
    if (type == QTextDocument::ImageResource)
        return picture(nv::help::HelpBook::bookPath(url.path()));
    const QByteArray data = book_->file(url.path());
    if (data.isEmpty())
        return {};
    return data;
}

QVariant HelpBrowser::picture(const QString& path) {
    if (path.isEmpty())
        return {};
    auto known = pictures_.constFind(path);
    if (known == pictures_.cend()) {
        QByteArray data = book_->file(path);
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        reader.setAllocationLimit(int(kPagePixels * 4 / (1024 * 1024)) + 1); // in MB
        // The size from the picture's header, before anything is decoded.
        const QSize size = reader.size();
        if (size.isEmpty())
            return {};
        const qint64 pixels = qint64(size.width()) * size.height();
        if (pixels > kPagePixels - pagePixels_)
            return {};
        const qint64 bytes = pixels * 4;
        if (pictureBytes_ + bytes > kBookPictureBytes) {
            for (auto it = pictures_.begin(); it != pictures_.end();) {
                if (pagePictures_.contains(it.key())) {
                    ++it;
                } else {
                    pictureBytes_ -= it->bytes;
                    it = pictures_.erase(it);
                }
            }
            if (pictureBytes_ + bytes > kBookPictureBytes)
                return {};
        }
        QImage image = reader.read();
        if (image.isNull() || qint64(image.width()) * image.height() > pixels)
            return {};
        known = pictures_.insert(path, {QPixmap::fromImage(std::move(image)), bytes});
        pictureBytes_ += bytes;
    } else if (!pagePictures_.contains(path)) {
        const qint64 pixels = qint64(known->pixmap.width()) * known->pixmap.height();
        if (pixels > kPagePixels - pagePixels_)
            return {};
    }
    if (!pagePictures_.contains(path)) {
        pagePictures_.insert(path);
        pagePixels_ += qint64(known->pixmap.width()) * known->pixmap.height();
    }
    return known->pixmap;
}

} // namespace nv::ui
