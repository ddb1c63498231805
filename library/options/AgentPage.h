#pragma once
// The options dialog's Agent page: the folder (typed, browsed or the standard one), the
// list of its character files and the selected Agent.

#include "options/OptionsPage.h"

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace nv::options {

class AgentPage : public OptionsPage {
    Q_OBJECT
public:
    explicit AgentPage(QWidget* parent);
    ~AgentPage() override;

    // Fills the page from the stored folder and file name.
    void load(const QString& storedPath, const QString& storedFile);
    void localise() override;
    // Whether the folder holds characters and one is selected; says why not in a message.
    bool check() const;

    QString agentPath() const;
    // The selected Agent's file name, as stored ("Olo.acs").
    QString selectedAgentFile() const;

    QLineEdit* txtAgentPath() const { return txtAgentPath_; }
    QPushButton* cmdBrowseAgentPath() const { return cmdBrowseAgentPath_; }
    ClickLabel* lblStdAgentPath() const { return lblStdAgentPath_; }
    QListWidget* lvAgents() const { return lvAgents_; }
    QLabel* lblSelAgent() const { return lblSelAgent_; }
    QPushButton* cmdSelAgent() const { return cmdSelAgent_; }

    // The user's choices as handlers (tests and keyboard paths call these).
    void cmdBrowseAgentPath_Click();
    void lblStdAgentPath_Click();
    void cmdSelAgent_Click();
    void lvAgents_DblClick();

signals:
    // The folder box, left for another control, answered with a message.
    void messageOnLeaving();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ListAgentFiles();
    void txtAgentPath_LostFocus();
    void updateSelAgentButton();
    // Shows the selected Agent; its accessible name follows.
    void setSelectedAgent(const QString& name);

    QMetaObject::Connection focusWatch_;
    QLabel* lblTAgentText_;
    QGroupBox* fraPath_;
    QLabel* lblTAgentPath_;
    QLineEdit* txtAgentPath_;
    QPushButton* cmdBrowseAgentPath_;
    QLabel* lblTStdAgentPath_;
    ClickLabel* lblStdAgentPath_;
    QGroupBox* fraAgent_;
    QListWidget* lvAgents_;
    QLabel* lblTSelAgent_;
    QLabel* lblSelAgent_;
    QPushButton* cmdSelAgent_;
};

} // namespace nv::options
