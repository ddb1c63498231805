#pragma once
// The about dialog: the component's name, version and date, the notice, the homepage and
// mail links, the system information program and, when a wrapper named itself, the way to
// the wrapper information dialog.

#include "info/About.h"

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace nv::info {

class LinkLabel;

class frmAbout : public QDialog {
    Q_OBJECT
public:
    // The wrapper's five strings are taken as they are now; the dialog keeps its own copy.
    explicit frmAbout(const WrapperIdentity& wrapper, QWidget* parent = nullptr);

    QLabel* imgIcon() const { return imgIcon_; }
    QLabel* lblTitle() const { return lblTitle_; }
    QLabel* lblVersion() const { return lblVersion_; }
    QLabel* lblDescription() const { return lblDescription_; }
    QFrame* lin() const { return lin_; }
    LinkLabel* lblNVHomepage() const { return lblNVHomepage_; }
    LinkLabel* lblWeb() const { return lblWeb_; }
    QLabel* lblWrapperInfo() const { return lblWrapperInfo_; }
    QPushButton* cmdWrapperInfo() const { return cmdWrapperInfo_; }
    QPushButton* cmdSysInfo() const { return cmdSysInfo_; }
    QPushButton* cmdMail() const { return cmdMail_; }
    QPushButton* cmdOK() const { return cmdOK_; }

    // The link the mail button opens.
    static QString mailLink();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void cmdOK_Click();
    void cmdMail_Click();
    void cmdSysInfo_Click();
    void cmdWrapperInfo_Click();
    void lblNVHomepage_Click();
    void lblWeb_Click();

    WrapperIdentity wrapper_;
    QLabel* imgIcon_;
    QLabel* lblTitle_;
    QLabel* lblVersion_;
    QLabel* lblDescription_;
    QFrame* lin_;
    LinkLabel* lblNVHomepage_;
    LinkLabel* lblWeb_;
    QLabel* lblWrapperInfo_;
    QPushButton* cmdWrapperInfo_;
    QPushButton* cmdSysInfo_;
    QPushButton* cmdMail_;
    QPushButton* cmdOK_;
};

} // namespace nv::info
