#pragma once
// The language dialog: a list of the two languages with their flags. Clicking a row makes
// its language current at once (the texts follow); OK stores it, Cancel does not. The
// result is left in the thread's context: OK, or Cancel for every other way out.

#include <narravox/com.h>

#include <QDialog>
#include <QMap>
#include <QPixmap>

class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace nv::forms {

class frmSetLang : public QDialog {
    Q_OBJECT
public:
    explicit frmSetLang(QWidget* parent = nullptr);

    // Puts the texts of the current language on the dialog.
    void SetTexts();

    QLabel* picLanguage() const { return picLanguage_; }
    QGroupBox* fraLanguage() const { return fraLanguage_; }
    QLabel* lblTLang_Text() const { return lblTLang_Text_; }
    QListWidget* lvLanguages() const { return lvLanguages_; }
    QPushButton* cmdOK() const { return cmdOK_; }
    QPushButton* cmdCancel() const { return cmdCancel_; }

    // S_OK, or the failure of storing the language chosen with OK.
    HRESULT storeResult() const { return storeResult_; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void lvLanguages_ItemClick(QListWidgetItem* item);
    void cmdOK_Click();
    void cmdCancel_Click();

    QLabel* picLanguage_;
    QGroupBox* fraLanguage_;
    QLabel* lblTLang_Text_;
    QListWidget* lvLanguages_;
    QMap<QString, QPixmap> imlLanguages_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
    HRESULT storeResult_ = S_OK;
};

} // namespace nv::forms
