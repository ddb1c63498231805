// The Agent page: the folder (typed, browsed or the standard one), the list of its
// character files and the selected Agent.
#include "options/frmOptions.h"

#include "options/AgentFiles.h"
#include "options/AgentListItem.h"
#include "options/ClickLabel.h"
#include "settings/OldSettings.h"
#include "settings/Texts.h"
#include "shell/Folders.h"
#include "ui/MessageBox.h"
#include "ui/Pickers.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace nv::options {

namespace {

void exclaim(TextId id) {
    ui::msgBox(settings::text(id), ui::vbExclamation, QStringLiteral("Narravox"));
}

} // namespace

void frmOptions::loadAgentPage(const QString& storedPath, const QString& storedFile) {
    const QString standard = shell::GetWindowsFolder() + QStringLiteral("/msagent/chars");
    lblStdAgentPath_->setText(standard);
    lblStdAgentPath_->setAccessibleName(lblTStdAgentPath_->text() + QLatin1Char(' ') + standard);
    txtAgentPath_->setText(storedPath);
    if (txtAgentPath_->text().isEmpty()) {
        if (FolderHasAgentFiles(standard))
            txtAgentPath_->setText(standard);
        else
            exclaim(TextId::EnterAgentPath);
    }
    // The stored name is the file's ("Olo.acs"); one stored without the extension keeps
    // every character, and no name at all is "(None)".
    const QString name = storedFile.endsWith(QLatin1String(".acs"), Qt::CaseInsensitive)
                             ? storedFile.chopped(4)
                             : storedFile;
    setSelectedAgent(name.isEmpty() ? settings::text(TextId::NoAgent) : name);
    ListAgentFiles();
}

void frmOptions::ListAgentFiles() {
    const QString folder = txtAgentPath_->text();
    for (const QString& name : agentPatternMatches(folder)) {
        const QString key = settings::Capitalize(name);
        if (isAgentFileName(key))
            new AgentListItem(key, QDir(folder).filePath(name), lvAgents_);
    }
    lvAgents_->sortItems(Qt::AscendingOrder);
    updateSelAgentButton();
}

void frmOptions::cmdBrowseAgentPath_Click() {
    const std::optional<QString> chosen =
        ui::pickFolder(this, settings::text(TextId::ChooseAgentFolderTitle), txtAgentPath_->text());
    if (!chosen || chosen->isEmpty())
        return;
    if (FolderHasAgentFiles(*chosen))
        txtAgentPath_->setText(*chosen); // the list follows when the box loses the focus
    else
        exclaim(TextId::NoAgentFilesInFolder);
}

void frmOptions::lblStdAgentPath_Click() {
    lvAgents_->clear();
    if (FolderHasAgentFiles(lblStdAgentPath_->text())) {
        txtAgentPath_->setText(lblStdAgentPath_->text());
        ListAgentFiles();
    } else {
        exclaim(TextId::NoAgentFilesInFolder);
    }
    updateSelAgentButton();
}

void frmOptions::txtAgentPath_LostFocus() {
    lvAgents_->clear();
    if (FolderHasAgentFiles(txtAgentPath_->text()))
        ListAgentFiles();
    else if (!txtAgentPath_->text().isEmpty()) {
        exclaim(TextId::NoAgentFilesInFolder);
        focusMessageShown_ = true;
    }
    updateSelAgentButton();
}

void frmOptions::cmdSelAgent_Click() {
    if (QListWidgetItem* item = lvAgents_->currentItem())
        setSelectedAgent(item->text());
    updateSelAgentButton();
}

void frmOptions::setSelectedAgent(const QString& name) {
    lblSelAgent_->setText(name);
    QString caption = lblTSelAgent_->text();
    caption.remove(QLatin1Char('&'));
    lblSelAgent_->setAccessibleName(caption.trimmed() + QLatin1Char(' ') + name);
}

void frmOptions::lvAgents_DblClick() {
    if (cmdSelAgent_->isEnabled())
        cmdSelAgent_Click();
}

// The select button is usable while the focus is on it or on the list and the highlighted
// item is not already the selected Agent. Runs on every focus and selection change.
void frmOptions::updateSelAgentButton() {
    QWidget* focus = focusWidget();
    if (focus != cmdSelAgent_ && focus != lvAgents_) {
        cmdSelAgent_->setEnabled(false);
        return;
    }
    if (!FolderHasAgentFiles(txtAgentPath_->text()))
        return;
    const QListWidgetItem* item = lvAgents_->currentItem();
    cmdSelAgent_->setEnabled(item && item->isSelected() && item->text() != lblSelAgent_->text());
}

} // namespace nv::options
