/*
 * Builds the language page's frame, text and list. load fills the list and connects it afterwards,
 * and from then on a change of row writes the chosen language base into the current library
 * context and emits languageChosen.
 */
#include "options/LanguagePage.h"

#include "forms/LanguagePictures.h"
#include "resources/StringTable.h"
#include "settings/LibraryContext.h"
#include "settings/Texts.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>

namespace nv::options {

LanguagePage::LanguagePage(QWidget* parent) : OptionsPage(parent, "picLanguage", LanguageIcon) {
    fraLanguage_ = named(new QGroupBox(this), "fraLanguage");
    fraLanguage_->setGeometry(48, 8, PageWidth - 56, 160);
    fraLanguage_->setTitle(QStringLiteral("Sprache/Language"));
    lblTLang_Text_ = label(fraLanguage_, "lblTLang_Text", QRect(10, 22, PageWidth - 76, 48));
    lblTLang_Text_->setWordWrap(true);
    lblTLang_Text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lvLanguages_ = named(new QListWidget(fraLanguage_), "lvLanguages");
    lvLanguages_->setGeometry(10, 76, PageWidth - 76, 70);
    lvLanguages_->setIconSize(QSize(16, 16));
    lvLanguages_->setSelectionMode(QAbstractItemView::SingleSelection);
    lvLanguages_->setAccessibleName(QStringLiteral("Sprache/Language"));
}

void LanguagePage::load() {
    // Row 0 is English and row 1 German; the selection below depends on this order.
    static const char* const rows[][2] = {{"US", "English"}, {"DE", "Deutsch"}};
    for (const auto& row : rows) {
        const QString key = QLatin1String(row[0]);
        auto* item = new QListWidgetItem(QIcon(forms::languageFlag(key)), QLatin1String(row[1]),
                                         lvLanguages_);
        // The click handler reads this country key, not the shown caption.
        item->setData(Qt::UserRole, key);
    }
    const bool english = settings::LibraryContext::current().languageBase == resources::EnglishBase;
    // Any base other than EnglishBase selects German.
    lvLanguages_->setCurrentRow(english ? 0 : 1);
    // Connected after setCurrentRow, so selecting the stored language does not count as a choice.
    connect(lvLanguages_, &QListWidget::currentItemChanged, this,
            &LanguagePage::lvLanguages_ItemClick);
}

void LanguagePage::localise() {
    lblTLang_Text_->setText(
        settings::bilingualLines(500, 501).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    // The fixed title is set again only to refresh the frame's accessible name.
    caption(fraLanguage_, fraLanguage_->title());
}

void LanguagePage::lvLanguages_ItemClick(QListWidgetItem* item) {
    // currentItemChanged passes null when the list is left without a current item.
    if (!item)
        return;
    settings::LibraryContext::current().languageBase =
        item->data(Qt::UserRole).toString() == QLatin1String("US") ? resources::EnglishBase
                                                                   : resources::GermanBase;
    emit languageChosen();
}

} // namespace nv::options
