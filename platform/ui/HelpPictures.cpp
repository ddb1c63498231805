/*
 * Decodes help-book pictures into a cache keyed by book path. Each page's distinct pictures are
 * charged against a page pixel budget, and the whole cache against a byte budget. newPage must be
 * called when a new page starts, so that the page budget resets. The size is read from the
 * picture's header first, so an oversized picture is refused before it is decoded.
 */
#include "ui/HelpPictures.h"

#include <QBuffer>
#include <QImageReader>

namespace nv::ui {

void HelpPictures::newPage() {
    pagePictures_.clear();
    pagePixels_ = 0;
}

QPixmap HelpPictures::picture(const QString& local) {
    const QString path = nv::help::HelpBook::bookPath(local);
    if (path.isEmpty())
        return {};
    auto known = pictures_.constFind(path);
    if (known == pictures_.cend()) {
        QByteArray data = book_->file(path);
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        // 4096 x 4096 pixels at 4 bytes each is 64 MB, so the limit is 65 MB.
        reader.setAllocationLimit(int(kPagePixels * 4 / (1024 * 1024)) + 1); // in MB
        // The size from the picture's header, before anything is decoded.
        const QSize size = reader.size();
        if (size.isEmpty())
            return {};
        const qint64 pixels = qint64(size.width()) * size.height();
        // pagePixels_ never exceeds kPagePixels, so this check means the new total must stay
        // within the page budget.
        if (pixels > kPagePixels - pagePixels_)
            return {};
        const qint64 bytes = pixels * 4;
        if (pictureBytes_ + bytes > kBookPictureBytes) {
            // When the book budget would be exceeded, every cached picture the current page is not
            // using is evicted. If that still leaves too little room, the picture is refused.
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
        // An image larger than its header said is refused, because only the header's size was
        // charged to the budgets.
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
