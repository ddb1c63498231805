#pragma once
// The page view of the help viewer: shows pages of one help book and takes their
// pictures and style sheets from the book, never from the disk or the network. Pages
// are addressed as "nvhelp:/path.htm".

#include "help/HelpBook.h"
#include "ui/HelpPictures.h"

#include <QTextBrowser>

namespace nv::ui {

class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    HelpBrowser(const nv::help::HelpBook* book, const QString& missingText, QWidget* parent);

    static QUrl pageUrl(const QString& local);

    QVariant loadResource(int type, const QUrl& name) override;

private:
    const nv::help::HelpBook* book_;
    QString missingText_;
    HelpPictures pictures_;
};

} // namespace nv::ui
