#pragma once
// The options dialog's language page: the two user-interface languages with their flags.
// Choosing one makes it current at once, so the whole dialog changes its texts; only OK
// stores it.

#include "options/OptionsPage.h"

class QGroupBox;
class QListWidget;
class QListWidgetItem;

namespace nv::options {

class LanguagePage : public OptionsPage {
    Q_OBJECT
public:
    explicit LanguagePage(QWidget* parent);

    // Lists the languages with the current one selected; from then on a choice is passed on.
    void load();
    void localise() override;

    QGroupBox* fraLanguage() const { return fraLanguage_; }
    QListWidget* lvLanguages() const { return lvLanguages_; }

signals:
    // Another language was chosen and made current.
    void languageChosen();

private:
    void lvLanguages_ItemClick(QListWidgetItem* item);

    QGroupBox* fraLanguage_;
    QLabel* lblTLang_Text_;
    QListWidget* lvLanguages_;
};

} // namespace nv::options
