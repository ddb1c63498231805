/*
 * Builds the Agent page of the options dialog and keeps three things consistent: the folder box,
 * the list of that folder's character files and the selected-Agent label. A folder counts only
 * when FolderHasAgentFiles accepts it. The list is rebuilt from the box on load, when the standard
 * path is clicked and when the box loses focus to another control of the dialog, not while typing.
 * The label holds the Agent name without ".acs", or the current language's no-Agent text, and
 * check and selectedAgentFile read it back. updateSelAgentButton reruns on every focus and
 * selection change.
 */
#include "options/AgentPage.h"

#include "options/AgentFiles.h"
#include "options/AgentListItem.h"
#include "options/ClickLabel.h"
#include "resources/StringTable.h"
#include "settings/OldSettings.h"
#include "settings/SettingsStore.h"
#include "settings/Texts.h"
#include "shell/Folders.h"
#include "ui/AccessibleRoles.h"
#include "ui/Pickers.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace nv::options {

using resources::TextId;

AgentPage::AgentPage(QWidget* parent) : OptionsPage(parent, "picAgent", AgentIcon) {
    lblTAgentText_ = makeDescription("lblTAgentText");

    fraPath_ = frame(this, "fraPath", 60, 104);
    lblTAgentPath_ = label(fraPath_, "lblTAgentPath", QRect(10, 22, 300, 16));
    txtAgentPath_ = lineEdit(fraPath_, "txtAgentPath", QRect(10, 40, 318, 23));
    // No longer than the store gives back: a longer text would be stored and then read
    // as not set.
    txtAgentPath_->setMaxLength(settings::kMaxReadableChars);
    // Focus leaving the box reaches eventFilter, which rebuilds the list.
    txtAgentPath_->installEventFilter(this);
    cmdBrowseAgentPath_ = named(new QPushButton(fraPath_), "cmdBrowseAgentPath");
    cmdBrowseAgentPath_->setGeometry(334, 39, 89, 25);
    lblTStdAgentPath_ = label(fraPath_, "lblTStdAgentPath", QRect(10, 74, 62, 18));
    lblTStdAgentPath_->setText(QStringLiteral("Standard:"));
    lblStdAgentPath_ = named(new ClickLabel(fraPath_), "lblStdAgentPath");
    lblStdAgentPath_->setGeometry(72, 74, 351, 18);
    lblStdAgentPath_->setUnderlined(true);
    ui::markAsLink(lblStdAgentPath_);
    lblStdAgentPath_->setStyleSheet(QStringLiteral("color: #0000c0"));

    fraAgent_ = frame(this, "fraAgent", 172, 222);
    fraAgent_->setTitle(QStringLiteral("Agent"));
    lvAgents_ = named(new QListWidget(fraAgent_), "lvAgents");
    lvAgents_->setGeometry(10, 22, 413, 154);
    lvAgents_->setIconSize(QSize(32, 32));
    lvAgents_->setSelectionMode(QAbstractItemView::SingleSelection);
    lvAgents_->setUniformItemSizes(true);
    lblTSelAgent_ = label(fraAgent_, "lblTSelAgent", QRect(10, 190, 110, 18));
    lblSelAgent_ = label(fraAgent_, "lblSelAgent", QRect(122, 190, 186, 18));
    QFont bold = lblSelAgent_->font();
    bold.setBold(true);
    lblSelAgent_->setFont(bold);
    cmdSelAgent_ = named(new QPushButton(fraAgent_), "cmdSelAgent");
    cmdSelAgent_->setGeometry(315, 186, 108, 25);
    cmdSelAgent_->setEnabled(false);
    makeTestLink();

    connect(cmdBrowseAgentPath_, &QPushButton::clicked, this, &AgentPage::cmdBrowseAgentPath_Click);
    connect(lblStdAgentPath_, &ClickLabel::clicked, this, &AgentPage::lblStdAgentPath_Click);
    connect(cmdSelAgent_, &QPushButton::clicked, this, &AgentPage::cmdSelAgent_Click);
    connect(lvAgents_, &QListWidget::itemDoubleClicked, this, &AgentPage::lvAgents_DblClick);
    connect(lvAgents_, &QListWidget::currentItemChanged, this, &AgentPage::updateSelAgentButton);
    connect(lvAgents_, &QListWidget::itemSelectionChanged, this, &AgentPage::updateSelAgentButton);
    focusWatch_ =
        connect(qApp, &QApplication::focusChanged, this, &AgentPage::updateSelAgentButton);
}

// The controls go before QObject drops the connections, and clearing their focus reports
// a focus change: the rule must not look at half-destroyed controls.
AgentPage::~AgentPage() {
    disconnect(focusWatch_);
}

void AgentPage::load(const QString& storedPath, const QString& storedFile) {
    // The standard folder is the Windows folder's msagent/chars, shown as a clickable link.
    const QString standard = shell::GetWindowsFolder() + QStringLiteral("/msagent/chars");
    lblStdAgentPath_->setText(standard);
    lblStdAgentPath_->setAccessibleName(lblTStdAgentPath_->text() + QLatin1Char(' ') + standard);
    txtAgentPath_->setText(storedPath);
    // An empty stored folder falls back to the standard one, and only if that folder holds
    // characters; otherwise the user is asked to enter a folder.
    if (txtAgentPath_->text().isEmpty()) {
        if (FolderHasAgentFiles(standard))
            txtAgentPath_->setText(standard);
        else
            exclaim(settings::text(TextId::EnterAgentPath));
    }
    // The stored name is the file's ("Olo.acs"); one stored without the extension keeps
    // every character, and no name at all is "(None)".
    const QString name = storedFile.endsWith(QLatin1String(".acs"), Qt::CaseInsensitive)
                             ? storedFile.chopped(4)
                             : storedFile;
    // "Olo.ACS" also loses its suffix, since the test ignores case.
    setSelectedAgent(name.isEmpty() ? settings::text(TextId::NoAgent) : name);
    // Appends to the list without clearing it first.
    ListAgentFiles();
}

void AgentPage::localise() {
    using settings::text;
    caption(lblTAgentText_, text(TextId::AgentPageHelp));
    caption(fraPath_, text(TextId::PathFrame));
    caption(lblTAgentPath_, text(TextId::AgentPathLabel));
    nameBy(txtAgentPath_, text(TextId::AgentPathLabel));
    caption(cmdBrowseAgentPath_, text(TextId::BrowseButton));
    caption(lblTSelAgent_, text(TextId::SelectedAgentLabel));
    caption(cmdSelAgent_, text(TextId::SelectAgentButton));
    // The no-Agent text in either language, or an empty label, is replaced by the current
    // language's text, so a language switch retranslates it; a real Agent name is kept as it is.
    if (lblSelAgent_->text() == resources::loadText(resources::EnglishBase, TextId::NoAgent) ||
        lblSelAgent_->text() == resources::loadText(resources::GermanBase, TextId::NoAgent) ||
        lblSelAgent_->text().isEmpty())
        setSelectedAgent(text(TextId::NoAgent));
    else
        setSelectedAgent(lblSelAgent_->text());
    caption(lblTStdAgentPath_, lblTStdAgentPath_->text());
    lblStdAgentPath_->setAccessibleName(spoken(lblTStdAgentPath_->text()) + QLatin1Char(' ') +
                                        lblStdAgentPath_->text());
    caption(fraAgent_, fraAgent_->title());
    lvAgents_->setAccessibleName(QStringLiteral("Agent"));
    localiseTestLink();
}

bool AgentPage::check() const {
    using settings::text;
    if (!FolderHasAgentFiles(txtAgentPath_->text())) {
        exclaim(text(TextId::EnterAgentPath));
        return false;
    }
    // Compares with the current language's text, which localise keeps the label in.
    if (lblSelAgent_->text() == text(TextId::NoAgent)) {
        exclaim(text(TextId::PleaseSelect) + text(TextId::AnAgent) + text(TextId::ExclamationMark));
        return false;
    }
    return true;
}

QString AgentPage::agentPath() const {
    return txtAgentPath_->text();
}

QString AgentPage::selectedAgentFile() const {
    // Reverses the chopping done by load: the label "Olo" becomes "Olo.acs".
    return lblSelAgent_->text() + QStringLiteral(".acs");
}

void AgentPage::ListAgentFiles() {
    const QString folder = txtAgentPath_->text();
    for (const QString& name : agentPatternMatches(folder)) {
        // The key is the capitalised file name and is tested after capitalising; only names ending
        // in ".acs" become rows, so "x.acsx" matches are dropped.
        const QString key = settings::Capitalize(name);
        if (isAgentFileName(key))
            new AgentListItem(key, QDir(folder).filePath(name), lvAgents_);
    }
    // Rows sort by their text, which is the name without extension.
    lvAgents_->sortItems(Qt::AscendingOrder);
    updateSelAgentButton();
}

void AgentPage::cmdBrowseAgentPath_Click() {
    const std::optional<QString> chosen = ui::pickFolder(
        window(), settings::text(TextId::ChooseAgentFolderTitle), txtAgentPath_->text());
    // Nothing chosen, or an empty path, leaves the box unchanged.
    if (!chosen || chosen->isEmpty())
        return;
    if (FolderHasAgentFiles(*chosen))
        txtAgentPath_->setText(*chosen); // the list follows when the box loses the focus
    else
        exclaim(settings::text(TextId::NoAgentFilesInFolder));
}

void AgentPage::lblStdAgentPath_Click() {
    // Cleared first: if the standard folder holds no characters, the list stays empty while the
    // box keeps its old folder.
    lvAgents_->clear();
    if (FolderHasAgentFiles(lblStdAgentPath_->text())) {
        txtAgentPath_->setText(lblStdAgentPath_->text());
        ListAgentFiles();
    } else {
        exclaim(settings::text(TextId::NoAgentFilesInFolder));
    }
    updateSelAgentButton();
}

void AgentPage::txtAgentPath_LostFocus() {
    lvAgents_->clear();
    if (FolderHasAgentFiles(txtAgentPath_->text()))
        ListAgentFiles();
    else if (!txtAgentPath_->text().isEmpty()) {
        exclaim(settings::text(TextId::NoAgentFilesInFolder));
        emit messageOnLeaving();
    }
    updateSelAgentButton();
}

void AgentPage::cmdSelAgent_Click() {
    // The item text is the name without extension, the same form the label keeps.
    if (QListWidgetItem* item = lvAgents_->currentItem())
        setSelectedAgent(item->text());
    updateSelAgentButton();
}

void AgentPage::setSelectedAgent(const QString& name) {
    lblSelAgent_->setText(name);
    QString caption = lblTSelAgent_->text();
    // Drops the mnemonic marker: a caption "&Selected:" with "Olo" gives the accessible name
    // "Selected: Olo".
    caption.remove(QLatin1Char('&'));
    lblSelAgent_->setAccessibleName(caption.trimmed() + QLatin1Char(' ') + name);
}

void AgentPage::lvAgents_DblClick() {
    // A double-click selects only when the button would allow it, so it does nothing on the
    // already-selected Agent or when the list lacks focus.
    if (cmdSelAgent_->isEnabled())
        cmdSelAgent_Click();
}

// The select button is usable while the focus is on it or on the list and the highlighted
// item is not already the selected Agent. Runs on every focus and selection change.
void AgentPage::updateSelAgentButton() {
    QWidget* focus = window()->focusWidget();
    // Focus on any other control disables the button, including focus on the folder box.
    if (focus != cmdSelAgent_ && focus != lvAgents_) {
        cmdSelAgent_->setEnabled(false);
        return;
    }
    // Without characters in the folder, the button keeps whatever state it had.
    if (!FolderHasAgentFiles(txtAgentPath_->text()))
        return;
    const QListWidgetItem* item = lvAgents_->currentItem();
    // Example: with "Olo" selected, highlighting Olo disables the button and highlighting Merlin
    // enables it.
    cmdSelAgent_->setEnabled(item && item->isSelected() && item->text() != lblSelAgent_->text());
}

bool AgentPage::eventFilter(QObject* watched, QEvent* event) {
    // Only focus leaving the box in a way that focusMovesWithinDialog accepts triggers the
    // rebuild; every event is still passed on.
    if (watched == txtAgentPath_ && event->type() == QEvent::FocusOut &&
        focusMovesWithinDialog(*event))
        txtAgentPath_LostFocus();
    return OptionsPage::eventFilter(watched, event);
}

} // namespace nv::options
