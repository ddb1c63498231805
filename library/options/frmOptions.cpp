/*
 * Runs the options dialog's frame around its four pages. Form_Load resets the stored result,
 * localises, shows the first page and loads the pages in order, stopping at the first failure.
 * lblOption_Click is the one place that switches pages: it recolours the selector, shows one page
 * and sets currentPage_. Keyboard page turns from keyPressEvent and eventFilter go through
 * turnPage, which reuses it and then focuses the new page's first tab stop. done turns every close
 * other than OK into Cancel in the thread's context.
 */
#include "options/frmOptions.h"

#include "diagnostics/Trace.h"
#include "forms/frmMsg.h"
#include "info/About.h"
#include "options/AgentPage.h"
#include "options/ClickLabel.h"
#include "options/HelpFile.h"
#include "options/LanguagePage.h"
#include "options/MiscellaneousPage.h"
#include "options/SpeechPage.h"
#include "resources/StringTable.h"
#include "settings/LibraryContext.h"
#include "settings/Settings.h"
#include "settings/Texts.h"
#include "shell/Folders.h"
#include "ui/AccessibleRoles.h"
#include "ui/HelpViewer.h"
#include "ui/MessageBox.h"
#include "ui/QtTexts.h"
#include "ui/VbColor.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

namespace nv::options {

using resources::TextId;

namespace {

AboutDialogOpener& aboutOpener() {
    // The opener is a function-local static, so setAboutDialogOpener replaces it for every later
    // dialog.
    static AboutDialogOpener opener = [](QWidget* parent, const settings::WrapperInfo& wrapper) {
        info::ShowAbout(parent, wrapper);
    };
    return opener;
}

} // namespace

void setAboutDialogOpener(AboutDialogOpener opener) {
    aboutOpener() = std::move(opener);
}

QWidget* frmOptions::page(int i) const {
    return pages_[i];
}
QWidget* frmOptions::picAgent() const {
    return agentPage_;
}
QWidget* frmOptions::picSpeech() const {
    return speechPage_;
}
QWidget* frmOptions::picTestSettings() const {
    return miscellaneousPage_;
}
QWidget* frmOptions::picLanguage() const {
    return languagePage_;
}
ClickLabel* frmOptions::lblTest(int i) const {
    return pages_[i]->lblTest();
}

HRESULT frmOptions::Form_Load() {
    // Resetting the result keeps an earlier dialog's OK from reaching done as this dialog's
    // result.
    settings::LibraryContext::current().optionsResult = 0;
    LocaliseDialog();
    // Showing page 0 also sets currentPage_, which starts at -1.
    lblOption_Click(0);
    // An empty opener leaves the About button disabled.
    cmdAbout_->setEnabled(bool(aboutOpener()));

    using settings::Setting;
    using settings::Settings::text;
    forms::frmMsg& progress = forms::frmMsg::instance();
    // The Agent page loads under a maximum of 0; the speech page's load then sets its own message
    // and maximum.
    progress.SetMsg(settings::text(TextId::LoadingAgents), 0, false);
    agentPage_->load(text(Setting::AgentPath), text(Setting::SelectedAgentFile));
    HRESULT hr = speechPage_->load(text(Setting::Voice));
    // The progress window closes before the failure check, so it does not stay open when the
    // speech page fails.
    forms::frmMsg::unload();
    if (FAILED(hr))
        return hr;
    // The miscellaneous and language pages load only after the speech page succeeded.
    if (hr = miscellaneousPage_->load(); FAILED(hr))
        return hr;
    languagePage_->load();
    // Keyboard users start on the Agent page's first control, not on the selector.
    agentPage_->txtAgentPath()->setFocus(Qt::OtherFocusReason);
    return S_OK;
}

void frmOptions::LocaliseDialog() {
    using settings::text;
    // Qt's own texts follow the dialog's language.
    ui::setQtTextsGerman(settings::LibraryContext::current().languageBase == resources::GermanBase);
    setWindowTitle(text(TextId::OptionsTitle));
    caption(cmdCancel_, text(TextId::CancelButton));
    caption(cmdAbout_, text(TextId::AboutButton));
    caption(cmdHelp_, text(TextId::HelpButton));
    // Entries 0 and 3 keep the text their labels already hold.
    caption(lblOption_[0], lblOption_[0]->text());
    caption(lblOption_[1], text(TextId::SpeechOutputPage));
    caption(lblOption_[2], text(TextId::MiscellaneousPage));
    caption(lblOption_[3], lblOption_[3]->text());
    // Screen readers name each picture after the page it stands for.
    for (size_t i = 0; i < pages_.size(); ++i) {
        // Each selector picture and page picture is named from its entry's text.
        imgOption_[i]->setAccessibleName(spoken(lblOption_[i]->text()));
        pages_[i]->namePicture(spoken(lblOption_[i]->text()));
        pages_[i]->localise();
    }
}

void frmOptions::lblOption_Click(int Index) {
    // An index outside 0..3 changes nothing.
    if (Index < 0 || Index > 3)
        return;
    const QColor back = ui::vbColor(BackColor);
    for (int i = 0; i < 4; ++i) {
        const bool chosen = i == Index;
        QPalette entry = picOption_[i]->palette();
        entry.setColor(QPalette::Window, chosen ? Qt::white : back);
        picOption_[i]->setPalette(entry);
        // The selector is one list for the keyboard and screen readers: only the chosen
        // entry is a Tab stop, Up and Down move within it.
        lblOption_[i]->setFocusPolicy(chosen ? Qt::StrongFocus : Qt::ClickFocus);
        ui::markAsListItem(lblOption_[i], chosen);
        QPalette caption = lblOption_[i]->palette();
        caption.setColor(QPalette::WindowText, chosen ? Qt::black : Qt::white);
        lblOption_[i]->setPalette(caption);
    }
    for (QWidget* page : pages_)
        page->setVisible(false);
    pages_[Index]->setVisible(true);
    currentPage_ = Index;
    // The language page's list takes the focus when that page is shown.
    if (Index == 3)
        languagePage_->lvLanguages()->setFocus(Qt::OtherFocusReason);
}

void frmOptions::lblOption_MouseMove(int Index) {
    // The previously underlined entry is cleared before the new one is underlined.
    ClearOptionHover();
    lblOption_[Index]->setUnderlined(true);
    hoverIndex_ = Index;
}

void frmOptions::ClearOptionHover() {
    // hoverIndex_ always holds a valid index: it starts at 0 and only lblOption_MouseMove sets it.
    lblOption_[hoverIndex_]->setUnderlined(false);
}

void frmOptions::cmdHelp_Click() {
    const QString path = helpFilePath(settings::LibraryContext::current().languageBase);
    // A missing help file is reported as a critical message and no viewer opens.
    if (!shell::FileExists(path)) {
        ui::msgBox(settings::text(TextId::HelpFileMissing), ui::vbCritical, MessageTitle);
        return;
    }
    QString error;
    // The viewer belongs to the dialog, so the dialog's modality does not block it.
    if (!ui::showHelp(this, path, ui::HelpContents, &error))
        ui::msgBox(settings::text(TextId::HelpFileMissing) + QStringLiteral("\n\n") + error,
                   ui::vbCritical, MessageTitle);
}

void frmOptions::cmdAbout_Click() {
    // With an empty opener the button does nothing.
    if (aboutOpener())
        aboutOpener()(this, wrapper_);
}

void frmOptions::cmdCancel_Click() {
    reject();
}

void frmOptions::done(int result) {
    settings::LibraryContext& context = settings::LibraryContext::current();
    // Only a result already set to OK survives; closing by Cancel, Escape or the window's close
    // button leaves Cancel.
    if (context.optionsResult != OK)
        context.optionsResult = Cancel;
    QDialog::done(result);
}

void frmOptions::showEvent(QShowEvent* event) {
    diagnostics::trace(QStringLiteral("dialog"), {objectName()});
    QDialog::showEvent(event);
}

bool frmOptions::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseMove:
        // Moving over the selector's background or its pictures removes the hover underline.
        if (watched == picOptions_ ||
            std::find(picOption_.begin(), picOption_.end(), watched) != picOption_.end())
            ClearOptionHover();
        break;
    case QEvent::MouseButtonPress: {
        const auto entry = std::find(lblOption_.begin(), lblOption_.end(), watched);
        // The flag is cleared on every press, so a message counts for one press only.
        if (entry != lblOption_.end() && focusMessageShown_)
            lblOption_Click(int(entry - lblOption_.begin()));
        focusMessageShown_ = false;
        break;
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Page keys are handled before the watched control sees them and are consumed.
        if (const int step = pageStep(*key); step != 0) {
            turnPage(step);
            return true;
        }
        // Up and Down walk the page selector like a list.
        const auto entry = std::find(lblOption_.begin(), lblOption_.end(), watched);
        if (entry != lblOption_.end() && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            const int next = int(entry - lblOption_.begin()) + (key->key() == Qt::Key_Up ? -1 : 1);
            // The selector does not wrap, but the key is still consumed: Up on entry 0 gives -1
            // and nothing moves.
            if (next >= 0 && next < 4) {
                lblOption_Click(next);
                lblOption_[next]->setFocus(Qt::TabFocusReason);
            }
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

int frmOptions::pageStep(const QKeyEvent& key) {
    if (!(key.modifiers() & Qt::ControlModifier))
        return 0;
    if (key.key() == Qt::Key_Tab || key.key() == Qt::Key_PageDown)
        return 1;
    // Qt reports Ctrl+Shift+Tab as Backtab.
    if (key.key() == Qt::Key_Backtab || key.key() == Qt::Key_PageUp)
        return -1;
    return 0;
}

void frmOptions::turnPage(int step) {
    // Adding 4 keeps the index non-negative: page 0 turned back by 1 gives (0 - 1 + 4) % 4 = 3.
    lblOption_Click((currentPage_ + step + 4) % 4);
    QWidget* page = pages_[currentPage_];
    // The walk follows the focus chain from the dialog until it returns to the dialog, taking the
    // first visible, enabled, tab-focusable control inside the new page; when none exists, the
    // focus stays where it was.
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (page->isAncestorOf(w) && w->isVisibleTo(this) && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void frmOptions::keyPressEvent(QKeyEvent* event) {
    // The page keys from anywhere (the controls' own presses come through eventFilter).
    if (const int step = pageStep(*event); step != 0) {
        // Page keys pressed where no filtered control has the focus still turn the page.
        turnPage(step);
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmOptions::mouseMoveEvent(QMouseEvent* event) {
    // Moving over the dialog itself removes the hover underline.
    ClearOptionHover();
    QDialog::mouseMoveEvent(event);
}

} // namespace nv::options
