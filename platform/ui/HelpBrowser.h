#pragma once
// The page view of the help viewer: shows pages of one help book and takes their
// pictures and style sheets from the book, never from the disk or the network. Pages
// are addressed as "nvhelp:/path.htm".

#include "help/HelpBook.h"

#include <QHash>
#include <QPixmap>
#include <QSet>
#include <QTextBrowser>

namespace nv::ui {

class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    // What the pictures of a help file may take: a page's pictures at most this many
    // pixels in all, and the pictures kept decoded for the book at most this many bytes
    // (those of other pages are let go first). A small file can name a huge picture, or
    // one picture under many names.
    static constexpr qint64 kPagePixels = qint64(4096) * 4096;
    static constexpr qint64 kBookPictureBytes = qint64(128) * 1024 * 1024;

    HelpBrowser(const nv::help::HelpBook* book, const QString& missingText, QWidget* parent);

    static QUrl pageUrl(const QString& local);

    QVariant loadResource(int type, const QUrl& name) override;

private:
    QVariant picture(const QString& path);

    struct Picture {
        QPixmap pixmap;
        qint64 bytes = 0;
    };

    const nv::help::HelpBook* book_;
    QString missingText_;
    // Decoded once per book path, however many names ("b.png?1", "b.png#x") ask for it.
    QHash<QString, Picture> pictures_;
    qint64 pictureBytes_ = 0;
    QSet<QString> pagePictures_; // those the page being shown uses
    qint64 pagePixels_ = 0;
};

} // namespace nv::ui
