/*
 * Builds the language dialog by hand with fixed pixel geometry and drives it through the thread's
 * LibraryContext. Picking a row sets languageBase at once so the texts can switch; OK stores that
 * base as the Language setting and records OK; done() records Cancel for every other way out. The
 * store's HRESULT is kept in storeResult_ for ShowLanguageDlg to read after exec() returns.
 */
#include "forms/frmSetLang.h"

#include "diagnostics/Trace.h"
#include "forms/LanguagePictures.h"
#include "forms/LibraryForms.h"
#include "settings/LibraryContext.h"
#include "settings/Settings.h"
#include "settings/Texts.h"
#include "ui/DialogFont.h"
#include <narravox/narravox.h>

#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace nv::forms {

namespace {

const QString Caption = QStringLiteral("Sprache/Language");
constexpr int KeyRole = Qt::UserRole;

struct LanguageRow {
    const char* key;
    const char* text;
};
// Row order matters: Form_Load selects item 0, so English must stay first.
constexpr LanguageRow LanguageRows[] = {{"US", "English"}, {"DE", "Deutsch"}};

// These bases are the values stored in the Language setting; the import writes the same 1000 and
// 2000 for English and German.
constexpr std::int16_t EnglishBase = 1000;
constexpr std::int16_t GermanBase = 2000;

} // namespace

frmSetLang::frmSetLang(QWidget* parent)
    : QDialog(parent), picLanguage_(new QLabel(this)), fraLanguage_(new QGroupBox(this)),
      lblTLang_Text_(new QLabel(fraLanguage_)), lvLanguages_(new QListWidget(fraLanguage_)),
      cmdOK_(new QPushButton(this)), cmdCancel_(new QPushButton(this)) {
    markLibraryForm(this, QStringLiteral("frmSetLang"));
    setWindowTitle(Caption);
    setFont(ui::dialogFont());
    setModal(true);
    setFixedSize(352, 190);

    picLanguage_->setObjectName(QStringLiteral("picLanguage"));
    picLanguage_->setGeometry(10, 14, 32, 32);
    picLanguage_->setPixmap(languagePicture());
    picLanguage_->setAccessibleName(Caption);

    fraLanguage_->setObjectName(QStringLiteral("fraLanguage"));
    fraLanguage_->setTitle(Caption);
    fraLanguage_->setGeometry(52, 6, 290, 140);

    lblTLang_Text_->setObjectName(QStringLiteral("lblTLang_Text"));
    lblTLang_Text_->setGeometry(10, 20, 270, 56);
    lblTLang_Text_->setWordWrap(true);
    lblTLang_Text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblTLang_Text_->setTextFormat(Qt::PlainText);

    lvLanguages_->setObjectName(QStringLiteral("lvLanguages"));
    lvLanguages_->setGeometry(10, 80, 270, 50);
    lvLanguages_->setIconSize(QSize(16, 16));
    lvLanguages_->setSelectionMode(QAbstractItemView::SingleSelection);
    lvLanguages_->setAccessibleName(QStringLiteral("Sprache/Language"));
    // Flags are drawn once per key into imlLanguages_ before Form_Load builds the rows from it. A
    // key with no entry would give a null pixmap.
    for (const LanguageRow& row : LanguageRows) {
        const QString key = QLatin1String(row.key);
        imlLanguages_.insert(key, languageFlag(key));
    }

    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setText(QStringLiteral("&OK"));
    cmdOK_->setGeometry(164, 156, 86, 26);
    cmdOK_->setDefault(true);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel_->setGeometry(256, 156, 86, 26);

    connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // Form_Load runs before the currentItemChanged connection exists, so its own selection of
    // English fires no handler. It calls lvLanguages_ItemClick directly instead.
    Form_Load();
    connect(lvLanguages_, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem* item) { lvLanguages_ItemClick(item); });
}

void frmSetLang::Form_Load() {
    for (const LanguageRow& row : LanguageRows) {
        const QString key = QLatin1String(row.key);
        auto* item = new QListWidgetItem(QIcon(imlLanguages_.value(key)), QLatin1String(row.text),
                                         lvLanguages_);
        item->setData(KeyRole, key);
    }
    // Always English first, whatever was stored before.
    QListWidgetItem* english = lvLanguages_->item(0);
    lvLanguages_->setCurrentItem(english);
    // Sets languageBase to English even when another language was stored before, so OK without any
    // click stores English.
    lvLanguages_ItemClick(english);
    SetTexts();
}

void frmSetLang::SetTexts() {
    lblTLang_Text_->setText(
        bilingualLines(500, 501).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    cmdCancel_->setText(text(TextId::CancelButton));
}

void frmSetLang::lvLanguages_ItemClick(QListWidgetItem* item) {
    // currentItemChanged can pass null when the list loses its current item; nothing changes then.
    if (!item)
        return;
    // Any key other than US counts as German.
    LibraryContext::current().languageBase =
        item->data(KeyRole).toString() == QLatin1String("US") ? EnglishBase : GermanBase;
    SetTexts();
}

void frmSetLang::cmdOK_Click() {
    LibraryContext& context = LibraryContext::current();
    context.languageDialogResult = OK;
    // OK is recorded before the store, so a failed store still reads OK in the context.
    // ShowLanguageDlg checks storeResult_ first and returns the failure instead.
    storeResult_ = Settings::setNumber(Setting::Language, context.languageBase);
    accept();
}

void frmSetLang::cmdCancel_Click() {
    reject();
}

void frmSetLang::showEvent(QShowEvent* event) {
    diagnostics::trace(QStringLiteral("dialog"), {objectName()});
    QDialog::showEvent(event);
}

void frmSetLang::done(int result) {
    LibraryContext& context = LibraryContext::current();
    // Only OK sets languageDialogResult before done runs. Cancel, Escape and the title-bar close
    // all arrive here with 0 (ShowLanguageDlg cleared it) and become Cancel.
    if (context.languageDialogResult == 0)
        context.languageDialogResult = Cancel;
    QDialog::done(result);
}

} // namespace nv::forms
