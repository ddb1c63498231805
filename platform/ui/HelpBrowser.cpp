#include "ui/HelpBrowser.h"

#include "help/HtmlScan.h"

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
    const QByteArray data = book_->file(url.path());
    if (type == QTextDocument::HtmlResource) {
        if (!book_->contains(url.path()))
            return QStringLiteral("<p>%1</p>").arg(missingText_.arg(url.path().toHtmlEscaped()));
        return nv::help::withBreaksInLongWords(nv::help::decodePage(data));
    }
    if (type == QTextDocument::StyleSheetResource)
        return nv::help::decodePage(data);
    if (data.isEmpty())
        return {};
    return data;
}

} // namespace nv::ui
