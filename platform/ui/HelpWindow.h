#pragma once
// The help viewer's window: contents tree, index with type-ahead and full-text search on
// the left, the page on the right, back and forward above. Links between pages stay in
// the book; links to outside addresses open in the desktop's browser or mail program.

#include "help/HelpBook.h"

#include <QHash>
#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace nv::ui {

class HelpBrowser;
struct HelpTexts;

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    // Takes the opened book; shows its start page.
    HelpWindow(nv::help::HelpBook book, QWidget* parent = nullptr);

    // 1 contents, 2 index, 3 search (with an empty query); anything else: contents.
    void showCommand(int command);

    // Shows a page of the book ("console.htm#keys"); outside addresses are handed on.
    void openLink(const QUrl& url);
    QString currentPage() const;

    // The search tab's action: lists the pages holding every word of the query.
    void search(const QString& query);

private:
    void buildContents();
    void buildIndex();
    void page_SourceChanged(const QUrl& url);
    void tvContents_CurrentItemChanged(QTreeWidgetItem* item);
    void txtIndex_TextEdited(const QString& text);
    void cmdIndexDisplay_Click();
    void cmdListTopics_Click();
    void lstSearch_ItemActivated(QListWidgetItem* item);
    bool eventFilter(QObject* watched, QEvent* event) override;

    nv::help::HelpBook book_;
    const HelpTexts& texts_;
    QHash<QString, QTreeWidgetItem*> contentsItems_; // book path → first contents entry
    QPushButton* cmdBack;
    QPushButton* cmdForward;
    QTabWidget* tabNavigation;
    QTreeWidget* tvContents;
    QLineEdit* txtIndex;
    QListWidget* lstIndex;
    QPushButton* cmdIndexDisplay;
    QLineEdit* txtSearch;
    QPushButton* cmdListTopics;
    QLabel* lblSearchResult;
    QListWidget* lstSearch;
    HelpBrowser* page;
};

} // namespace nv::ui
