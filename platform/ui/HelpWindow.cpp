/*
 * Builds the help window around one opened book: a tabbed navigation pane with a contents tree, a
 * keyword index with type-ahead and a search list, next to a HelpBrowser page, with back and
 * forward buttons tied to the browser's history. Every route to a page ends in openLink: tree
 * selection, index display, search hits and links clicked in the page. openLink resolves relative
 * links against the current page, shows nvhelp addresses itself and hands only http, https and
 * mailto to the desktop. When the page changes, page_SourceChanged selects the matching contents
 * entry. The constructor fills the contents map before it opens the start page, so that first page
 * is already selected in the tree.
 */
#include "ui/HelpWindow.h"

#include "shell/Links.h"
#include "ui/AccessibleRoles.h"
#include "ui/HelpBrowser.h"
#include "ui/HelpTexts.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>

namespace nv::ui {

namespace {

// Item data role under which contents, index and search items keep the book-local page they open.
constexpr int kLocalRole = Qt::UserRole;

// Removes every ampersand and colon, so a caption such as "&Keyword:" becomes "Keyword" for a
// screen reader.
QString plain(const QString& caption) {
    return QString(caption).remove(u'&').remove(u':');
}

// Object and accessible names of a control, set where it is made.
template <typename Widget> Widget* named(Widget* widget, const char* name, const QString& caption) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setAccessibleName(plain(caption));
    return widget;
}

// A prompt over a field, the field's access key on the prompt.
QLabel* prompt(const QString& caption, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

HelpWindow::HelpWindow(nv::help::HelpBook book, QWidget* parent)
    : QWidget(parent, Qt::Window), book_(std::move(book)), texts_(helpTexts(book_.isGerman())) {
    setObjectName(QStringLiteral("frmHelp"));
    // The window deletes itself when closed, so any pointer kept to it is dangling after close.
    setAttribute(Qt::WA_DeleteOnClose);
    markAsMainWindow(this);
    setWindowTitle(book_.title().isEmpty() ? texts_.windowTitle : book_.title());
    setAccessibleName(windowTitle());

    cmdBack = named(new QPushButton(style()->standardIcon(QStyle::SP_ArrowBack), texts_.back, this),
                    "cmdBack", texts_.back);
    cmdForward =
        named(new QPushButton(style()->standardIcon(QStyle::SP_ArrowForward), texts_.forward, this),
              "cmdForward", texts_.forward);
    // The history buttons start disabled; the backwardAvailable and forwardAvailable connections
    // below switch them on once the page has history.
    cmdBack->setEnabled(false);
    cmdForward->setEnabled(false);

    // The tab widget's accessible name joins the three tab captions with slashes.
    tabNavigation = named(new QTabWidget(this), "tabNavigation",
                          texts_.contents + u'/' + texts_.index + u'/' + texts_.search);

    // Made without a parent; addTab reparents it into the tab widget.
    tvContents = named(new QTreeWidget, "tvContents", texts_.contents);
    tvContents->setHeaderHidden(true);
    tabNavigation->addTab(tvContents, texts_.contents);

    auto* indexPane = new QWidget;
    txtIndex = named(new QLineEdit(indexPane), "txtIndex", texts_.indexPrompt);
    // Lets eventFilter pass the arrow and page keys on to lstIndex.
    txtIndex->installEventFilter(this);
    lstIndex = named(new QListWidget(indexPane), "lstIndex", texts_.index);
    cmdIndexDisplay =
        named(new QPushButton(texts_.display, indexPane), "cmdIndexDisplay", texts_.display);
    auto* indexLayout = new QVBoxLayout(indexPane);
    indexLayout->addWidget(prompt(texts_.indexPrompt, txtIndex, indexPane));
    indexLayout->addWidget(txtIndex);
    indexLayout->addWidget(lstIndex, 1);
    indexLayout->addWidget(cmdIndexDisplay, 0, Qt::AlignRight);
    tabNavigation->addTab(indexPane, texts_.index);

    auto* searchPane = new QWidget;
    txtSearch = named(new QLineEdit(searchPane), "txtSearch", texts_.searchPrompt);
    cmdListTopics =
        named(new QPushButton(texts_.listTopics, searchPane), "cmdListTopics", texts_.listTopics);
    lblSearchResult = new QLabel(searchPane);
    lblSearchResult->setObjectName(QStringLiteral("lblSearchResult"));
    lstSearch = named(new QListWidget(searchPane), "lstSearch", texts_.search);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(txtSearch, 1);
    searchRow->addWidget(cmdListTopics);
    auto* searchLayout = new QVBoxLayout(searchPane);
    searchLayout->addWidget(prompt(texts_.searchPrompt, txtSearch, searchPane));
    searchLayout->addLayout(searchRow);
    searchLayout->addWidget(lblSearchResult);
    searchLayout->addWidget(lstSearch, 1);
    tabNavigation->addTab(searchPane, texts_.search);

    // The browser keeps a pointer to book_, which lives exactly as long as this window.
    page = named(new HelpBrowser(&book_, texts_.pageMissing, this), "page", texts_.page);

    auto* splitter = new QSplitter(this);
    splitter->addWidget(tabNavigation);
    splitter->addWidget(page);
    // Only the page grows when the window is resized; 260 and 640 are the starting widths of the
    // two sides.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({260, 640});
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdBack);
    buttons->addWidget(cmdForward);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(splitter, 1);

    setTabOrder(cmdBack, cmdForward);
    setTabOrder(cmdForward, tabNavigation);
    setTabOrder(tabNavigation, page);

    connect(cmdBack, &QPushButton::clicked, page, &QTextBrowser::backward);
    connect(cmdForward, &QPushButton::clicked, page, &QTextBrowser::forward);
    connect(page, &QTextBrowser::backwardAvailable, cmdBack, &QWidget::setEnabled);
    connect(page, &QTextBrowser::forwardAvailable, cmdForward, &QWidget::setEnabled);
    // Clicked links go through openLink, so its scheme check applies to them too.
    connect(page, &QTextBrowser::anchorClicked, this, &HelpWindow::openLink);
    connect(page, &QTextBrowser::sourceChanged, this, &HelpWindow::page_SourceChanged);
    connect(tvContents, &QTreeWidget::currentItemChanged, this,
            &HelpWindow::tvContents_CurrentItemChanged);
    connect(txtIndex, &QLineEdit::textEdited, this, &HelpWindow::txtIndex_TextEdited);
    // Return in the keyword box, the Display button and activating a list row all open the current
    // index entry.
    connect(txtIndex, &QLineEdit::returnPressed, this, &HelpWindow::cmdIndexDisplay_Click);
    connect(cmdIndexDisplay, &QPushButton::clicked, this, &HelpWindow::cmdIndexDisplay_Click);
    connect(lstIndex, &QListWidget::itemActivated, this, &HelpWindow::cmdIndexDisplay_Click);
    connect(txtSearch, &QLineEdit::returnPressed, this, &HelpWindow::cmdListTopics_Click);
    connect(cmdListTopics, &QPushButton::clicked, this, &HelpWindow::cmdListTopics_Click);
    connect(lstSearch, &QListWidget::itemActivated, this, &HelpWindow::lstSearch_ItemActivated);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    auto* back = new QShortcut(QKeySequence::Back, this);
    connect(back, &QShortcut::activated, page, &QTextBrowser::backward);
    auto* forward = new QShortcut(QKeySequence::Forward, this);
    connect(forward, &QShortcut::activated, page, &QTextBrowser::forward);

    // Both lists are filled before the first openLink, so the sourceChanged it causes already
    // finds its contents entry.
    buildContents();
    buildIndex();
    resize(900, 620);
    openLink(HelpBrowser::pageUrl(book_.defaultPage()));
}

void HelpWindow::buildContents() {
    QList<QTreeWidgetItem*> parents; // parents[level] is the last entry at that level
    for (const nv::help::SiteMapEntry& entry : book_.contents()) {
        // Cuts the stack back to the entry's depth, so last() is the nearest shallower entry. For
        // levels 0, 1, 1, 0 the stack goes [A], [A,B], [A,C], [D]: B and C are both children of A.
        parents.resize(entry.level);
        auto* item = parents.isEmpty() ? new QTreeWidgetItem(tvContents)
                                       : new QTreeWidgetItem(parents.last());
        item->setText(0, entry.name);
        item->setData(0, kLocalRole, entry.local);
        parents.append(item);
        // Only the first entry for a path is mapped, and entries whose bookPath is empty are not
        // mapped at all.
        const QString path = nv::help::HelpBook::bookPath(entry.local);
        if (!path.isEmpty() && !contentsItems_.contains(path))
            contentsItems_.insert(path, item);
    }
    // The first two levels open, as a reader expects; a tree of many levels opened whole
    // would cost as much as it is deep.
    tvContents->expandToDepth(1);
}

void HelpWindow::buildIndex() {
    for (const nv::help::SiteMapEntry& entry : book_.index()) {
        // Indents four spaces per level, so a level-2 keyword starts with eight spaces; type-ahead
        // trims them away before comparing.
        auto* item = new QListWidgetItem(QString(entry.level * 4, u' ') + entry.name, lstIndex);
        item->setData(kLocalRole, entry.local);
    }
    // Selects the first keyword so that Display works before anything is typed.
    lstIndex->setCurrentRow(0);
}

void HelpWindow::showCommand(int command) {
    // Commands 2 and 3 pick tabs 1 and 2, which follow the addTab order above. Search starts empty
    // and clears the last query's results.
    switch (command) {
    case 2:
        tabNavigation->setCurrentIndex(1);
        txtIndex->setFocus();
        txtIndex->selectAll();
        break;
    case 3:
        tabNavigation->setCurrentIndex(2);
        txtSearch->clear();
        lstSearch->clear();
        lblSearchResult->clear();
        txtSearch->setFocus();
        break;
    default:
        tabNavigation->setCurrentIndex(0);
        tvContents->setFocus();
        break;
    }
}

void HelpWindow::openLink(const QUrl& link) {
    // A relative link such as "keys.htm" is taken relative to the page now shown.
    const QUrl url = link.isRelative() ? page->source().resolved(link) : link;
    if (url.scheme() == u"nvhelp") {
        page->setSource(url);
        return;
    }
    // Pages may only point outside through addresses a browser or mail program opens;
    // "file:" or "javascript:" links from a help file are not followed.
    static const QStringList outside = {QStringLiteral("http"), QStringLiteral("https"),
                                        QStringLiteral("mailto")};
    // Any scheme other than these three, and any non-nvhelp link, is dropped silently. The
    // comparison lower-cases the scheme, so "HTTP" passes.
    if (outside.contains(url.scheme().toLower()))
        nv::shell::OpenLink(url.toString());
}

QString HelpWindow::currentPage() const {
    // Only the path is returned; any anchor in the address is left out.
    return page->source().path();
}

void HelpWindow::search(const QString& query) {
    // Runs exactly what the List Topics button does, so the box, list and result label all match
    // the query.
    txtSearch->setText(query);
    cmdListTopics_Click();
}

void HelpWindow::page_SourceChanged(const QUrl& url) {
    // Show where the page sits in the contents without opening it a second time.
    QTreeWidgetItem* item = contentsItems_.value(url.path());
    if (!item || item == tvContents->currentItem())
        return;
    // Without the blocker, setCurrentItem would reach tvContents_CurrentItemChanged and call
    // openLink for the page just shown.
    const QSignalBlocker block(tvContents);
    tvContents->setCurrentItem(item);
}

void HelpWindow::tvContents_CurrentItemChanged(QTreeWidgetItem* item) {
    // The item is null when the tree loses its current item; entries with no local page open
    // nothing.
    const QString local = item ? item->data(0, kLocalRole).toString() : QString();
    if (!local.isEmpty())
        openLink(HelpBrowser::pageUrl(local));
}

// Each edit scans from the top for the first keyword whose trimmed text begins with the typed
// text, ignoring case. For example "pri" selects "    Printing". With no match the selection stays
// where it was, and an empty box changes nothing.
void HelpWindow::txtIndex_TextEdited(const QString& text) {
    if (text.isEmpty())
        return;
    for (int row = 0; row < lstIndex->count(); ++row) {
        if (lstIndex->item(row)->text().trimmed().startsWith(text, Qt::CaseInsensitive)) {
            lstIndex->setCurrentRow(row);
            lstIndex->scrollToItem(lstIndex->item(row), QAbstractItemView::PositionAtTop);
            return;
        }
    }
}

void HelpWindow::cmdIndexDisplay_Click() {
    // The list may have no current item, for example when the book has no index.
    if (QListWidgetItem* item = lstIndex->currentItem())
        openLink(HelpBrowser::pageUrl(item->data(kLocalRole).toString()));
}

void HelpWindow::cmdListTopics_Click() {
    // Old hits are cleared before each search. The first hit is made current so the keyboard can
    // activate it at once.
    lstSearch->clear();
    const QList<nv::help::SearchHit> hits = book_.search(txtSearch->text());
    for (const nv::help::SearchHit& hit : hits) {
        auto* item = new QListWidgetItem(hit.title, lstSearch);
        item->setData(kLocalRole, hit.page);
    }
    lblSearchResult->setText(hits.isEmpty() ? texts_.noTopics
                                            : texts_.topicsFound.arg(hits.size()));
    if (!hits.isEmpty())
        lstSearch->setCurrentRow(0);
}

void HelpWindow::lstSearch_ItemActivated(QListWidgetItem* item) {
    openLink(HelpBrowser::pageUrl(item->data(kLocalRole).toString()));
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
    // Arrow and page keys in the keyword box move through the index list, as they do in
    // a combo box; typing stays in the box.
    if (watched == txtIndex && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
            key == Qt::Key_PageDown) {
            // The copy carries no modifiers, so Shift+Down moves through the list rather than
            // extending a selection. Returning true keeps the key from also moving the cursor in
            // the box.
            QKeyEvent copy(QEvent::KeyPress, key, Qt::NoModifier);
            QCoreApplication::sendEvent(lstIndex, &copy);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace nv::ui
