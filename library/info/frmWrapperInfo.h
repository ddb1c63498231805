#pragma once
// The wrapper information dialog: who uses the component, as the wrapper described itself.
// The about dialog fills it (name, version, homepage, copyright, additional text, in this
// order) and shows it modally; a fresh dialog is made for every showing.

#include <QDialog>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace nv::info {

class LinkLabel;

class frmWrapperInfo : public QDialog {
    Q_OBJECT
public:
    explicit frmWrapperInfo(QWidget* parent = nullptr);

    // A non-empty homepage makes the name a link to it; an empty one changes nothing.
    void SetWrapperHomepage(const QString& homepage);
    // An empty text drops the text box and shrinks the dialog.
    void SetWrapperAdditionalText(const QString& text);

    QLabel* lblWrapperText() const { return lblWrapperText_; }
    LinkLabel* lblWrapperName() const { return lblWrapperName_; }
    QLabel* lblWrapperVersion() const { return lblWrapperVersion_; }
    QLabel* lblWrapperCopyright() const { return lblWrapperCopyright_; }
    QPlainTextEdit* txtWrapperAdditionalText() const { return txtWrapperAdditionalText_; }
    QFrame* lin() const { return lin_; }
    QPushButton* cmdOK() const { return cmdOK_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void lblWrapperName_Click();
    void cmdOK_Click();

    QLabel* lblWrapperText_;
    LinkLabel* lblWrapperName_;
    QLabel* lblWrapperVersion_;
    QLabel* lblWrapperCopyright_;
    QPlainTextEdit* txtWrapperAdditionalText_;
    QFrame* lin_;
    QPushButton* cmdOK_;
    QString homepage_;
};

} // namespace nv::info
