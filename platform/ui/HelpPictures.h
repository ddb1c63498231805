#pragma once
// The pictures of a help book's pages, decoded for the viewer within a budget: a page's
// pictures at most kPagePixels pixels in all, and those kept decoded for the book at most
// kBookPictureBytes (the pictures of other pages are let go first). A small file can name
// a huge picture, or one picture under many names.

#include "help/HelpBook.h"

#include <QHash>
#include <QPixmap>
#include <QSet>

namespace nv::ui {

class HelpPictures {
public:
    static constexpr qint64 kPagePixels = qint64(4096) * 4096;
    static constexpr qint64 kBookPictureBytes = qint64(128) * 1024 * 1024;

    explicit HelpPictures(const nv::help::HelpBook* book) : book_(book) {}

    // The pictures asked for from now on belong to a new page.
    void newPage();

    // The picture a page names ("images/a.png?1" and "images/a.png#x" are the same, decoded
    // once); null when the book has none there, it is not a picture, or it is over budget.
    QPixmap picture(const QString& local);

private:
    struct Picture {
        QPixmap pixmap;
        qint64 bytes = 0;
    };

    const nv::help::HelpBook* book_;
    QHash<QString, Picture> pictures_; // by book path
    qint64 pictureBytes_ = 0;
    QSet<QString> pagePictures_; // those the current page uses
    qint64 pagePixels_ = 0;
};

} // namespace nv::ui
