#include "options/frmOptions.h"

#include "diagnostics/Trace.h"
#include "forms/DamagedSetting.h"
#include "forms/frmMsg.h"
#include "info/About.h"
#include "options/ClickLabel.h"
#include "options/HelpFile.h"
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

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>

#include <algorithm>

namespace nv::options {

using resources::TextId;

namespace {

constexpr std::uint32_t BackColor = 0x00FF8080;
const QString Title = QStringLiteral("Narravox");

AboutDialogOpener& aboutOpener() {
    static AboutDialogOpener opener = [](QWidget* parent, const settings::WrapperInfo& wrapper) {
        info::ShowAbout(parent, wrapper);
    };
    return opener;
}

// What a screen reader says for a caption: the text without its access-key marker.
QString spoken(const QString& caption) {
    QString plain = caption;
    plain.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return plain.trimmed();
}

// A caption and the accessible name that goes with it.
template <typename Control> void caption(Control* control, const QString& text) {
    if constexpr (std::is_base_of_v<QGroupBox, Control>)
        control->setTitle(text);
    else
        control->setText(text);
    control->setAccessibleName(spoken(text));
}

// An input is named by the label before it (without the colon).
void nameBy(QWidget* input, const QString& labelText) {
    QString name = spoken(labelText);
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    input->setAccessibleName(name);
}

} // namespace

void setAboutDialogOpener(AboutDialogOpener opener) {
    aboutOpener() = std::move(opener);
}

// The controls go before QObject drops the connections, and clearing their focus reports
// a focus change: the rule must not look at half-destroyed controls.
frmOptions::~frmOptions() {
    disconnect(focusWatch_);
}

HRESULT frmOptions::Form_Load() {
    settings::LibraryContext::current().optionsResult = 0;
    DisableVoiceSliders();
    LocaliseDialog();
    lblOption_Click(0);
    cmdAbout_->setEnabled(bool(aboutOpener()));

    using settings::Setting;
    using settings::Settings::text;
    forms::frmMsg& progress = forms::frmMsg::instance();
    progress.SetMsg(settings::text(TextId::LoadingAgents), 0, false);
    loadAgentPage(text(Setting::AgentPath), text(Setting::SelectedAgentFile));
    HRESULT hr = loadSpeechPage(text(Setting::Voice));
    forms::frmMsg::unload();
    if (FAILED(hr))
        return hr;

    const QString testText = text(Setting::TestText);
    txtTestText_->setText(testText.isEmpty() ? settings::text(TextId::DefaultTestText) : testText);
    std::int32_t repeat = -1;
    if (hr = forms::numberOrOfferReset(Setting::RepeatText, &repeat); FAILED(hr))
        return hr;
    txtRepeatText_->setText(QString::number(repeat == -1 ? 0 : repeat));
    QString brackets = text(Setting::Brackets);
    if (brackets.isEmpty())
        brackets = QStringLiteral("1111");
    // Four boxes take the first four characters; a character that is no state leaves its box
    // clear (only hand-edited settings have such characters).
    for (int i = 0; i < std::min<qsizetype>(4, brackets.size()); ++i) {
        const int state = brackets[i].digitValue();
        chkBrackets_[i]->setTristate(state == 2);
        chkBrackets_[i]->setCheckState(state == 1   ? Qt::Checked
                                       : state == 2 ? Qt::PartiallyChecked
                                                    : Qt::Unchecked);
    }
    fillLanguageList();
    const bool english = settings::LibraryContext::current().languageBase == resources::EnglishBase;
    lvLanguages_->setCurrentRow(english ? 0 : 1);
    connect(lvLanguages_, &QListWidget::currentItemChanged, this,
            &frmOptions::lvLanguages_ItemClick);
    // Keyboard users start on the Agent page's first control, not on the selector.
    txtAgentPath_->setFocus(Qt::OtherFocusReason);
    return S_OK;
}

void frmOptions::LocaliseDialog() {
    using settings::text;
    ui::setQtTextsGerman(settings::LibraryContext::current().languageBase == resources::GermanBase);
    setWindowTitle(text(TextId::OptionsTitle));
    caption(cmdCancel_, text(TextId::CancelButton));
    caption(cmdAbout_, text(TextId::AboutButton));
    caption(cmdHelp_, text(TextId::HelpButton));
    caption(lblOption_[0], lblOption_[0]->text());
    caption(lblOption_[1], text(TextId::SpeechOutputPage));
    caption(lblOption_[2], text(TextId::MiscellaneousPage));
    caption(lblOption_[3], lblOption_[3]->text());
    for (ClickLabel* link : lblTest_)
        caption(link, text(TextId::TestSettingsLink));
    // Screen readers name each picture after what it stands for: its page, or the test link.
    for (size_t i = 0; i < imgOption_.size(); ++i) {
        imgOption_[i]->setAccessibleName(spoken(lblOption_[i]->text()));
        imgPage_[i]->setAccessibleName(spoken(lblOption_[i]->text()));
    }
    for (QLabel* picture : imgTest_)
        picture->setAccessibleName(spoken(text(TextId::TestSettingsLink)));
    caption(fraPath_, text(TextId::PathFrame));
    caption(lblTAgentPath_, text(TextId::AgentPathLabel));
    nameBy(txtAgentPath_, text(TextId::AgentPathLabel));
    caption(cmdBrowseAgentPath_, text(TextId::BrowseButton));
    caption(lblTSelAgent_, text(TextId::SelectedAgentLabel));
    caption(cmdSelAgent_, text(TextId::SelectAgentButton));
    caption(lblTAgentText_, text(TextId::AgentPageHelp));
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
    caption(fraVoice_, text(TextId::VoiceFrame));
    caption(lblTSpeechDriver_, text(TextId::SpeechDriverLabel));
    caption(lblTSpeechLanguage_, text(TextId::LanguageLabel));
    caption(lblTSpeechVoice_, text(TextId::VoiceLabel));
    nameBy(cboSpeechDriver_, text(TextId::SpeechDriverLabel));
    nameBy(cboSpeechLanguage_, text(TextId::LanguageLabel));
    nameBy(cboSpeechVoice_, text(TextId::VoiceLabel));
    caption(fraVoiceSettings_, text(TextId::VoiceSettingsFrame));
    caption(lblTVolume_, text(TextId::VolumeLabel));
    caption(lblTPitch_, text(TextId::PitchLabel));
    caption(lblTSpeed_, text(TextId::SpeedLabel));
    nameBy(slVolume_, text(TextId::VolumeLabel));
    nameBy(slPitch_, text(TextId::PitchLabel));
    nameBy(slSpeed_, text(TextId::SpeedLabel));
    caption(lblTSpeechOutputText_, text(TextId::SpeechPageHelp));
    caption(fraRepeatText_, text(TextId::RepeatFrame));
    caption(lblTRepeatText1_, text(TextId::RepeatByDefaultLabel));
    nameBy(txtRepeatText_, text(TextId::RepeatByDefaultLabel));
    caption(lblTRepeatText2_, text(TextId::TimesLabel));
    caption(fraBrackets_, text(TextId::BracketsFrame));
    caption(lblTBrackets_, text(TextId::ReadBracketsLabel));
    caption(lblTMiscellaneousText_, text(TextId::MiscellaneousPageHelp));
    caption(fraTestText_, text(TextId::TestTextFrame));
    caption(lblTTestText_, text(TextId::TestTextLabel));
    nameBy(txtTestText_, text(TextId::TestTextLabel));
    lblTLang_Text_->setText(
        settings::bilingualLines(500, 501).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    caption(fraLanguage_, fraLanguage_->title());
}

void frmOptions::lblOption_Click(int Index) {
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
    if (Index == 3)
        lvLanguages_->setFocus(Qt::OtherFocusReason);
}

void frmOptions::lblOption_MouseMove(int Index) {
    ClearOptionHover();
    lblOption_[Index]->setUnderlined(true);
    hoverIndex_ = Index;
}

void frmOptions::ClearOptionHover() {
    lblOption_[hoverIndex_]->setUnderlined(false);
}

void frmOptions::lvLanguages_ItemClick(QListWidgetItem* item) {
    if (!item)
        return;
    settings::LibraryContext::current().languageBase =
        item->data(Qt::UserRole).toString() == QLatin1String("US") ? resources::EnglishBase
                                                                   : resources::GermanBase;
    LocaliseDialog();
}

void frmOptions::cmdHelp_Click() {
    const QString path = helpFilePath(settings::LibraryContext::current().languageBase);
    if (!shell::FileExists(path)) {
        ui::msgBox(settings::text(TextId::HelpFileMissing), ui::vbCritical, Title);
        return;
    }
    QString error;
    // The viewer belongs to the dialog, so the dialog's modality does not block it.
    if (!ui::showHelp(this, path, ui::HelpContents, &error))
        ui::msgBox(settings::text(TextId::HelpFileMissing) + QStringLiteral("\n\n") + error,
                   ui::vbCritical, Title);
}

void frmOptions::cmdAbout_Click() {
    if (aboutOpener())
        aboutOpener()(this, wrapper_);
}

void frmOptions::cmdCancel_Click() {
    reject();
}

void frmOptions::done(int result) {
    settings::LibraryContext& context = settings::LibraryContext::current();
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
        if (watched == picOptions_ ||
            std::find(picOption_.begin(), picOption_.end(), watched) != picOption_.end())
            ClearOptionHover();
        break;
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Only a move to another control of the dialog counts as leaving the box, not a
        // message box or another window taking the focus.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            break;
        if (watched == txtAgentPath_)
            txtAgentPath_LostFocus();
        else if (watched == txtRepeatText_)
            txtRepeatText_LostFocus();
        break;
    }
    case QEvent::MouseButtonPress: {
        const auto entry = std::find(lblOption_.begin(), lblOption_.end(), watched);
        if (entry != lblOption_.end() && focusMessageShown_)
            lblOption_Click(int(entry - lblOption_.begin()));
        focusMessageShown_ = false;
        break;
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (const int step = pageStep(*key); step != 0) {
            turnPage(step);
            return true;
        }
        if (watched == txtRepeatText_) {
            if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
                stepRepeatText(key->key() == Qt::Key_Up ? 1 : -1);
                return true;
            }
            // Tab, Enter and Escape move on, answer OK and Cancel; they are no input.
            const bool dialogKey = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ||
                                   key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                                   key->key() == Qt::Key_Escape;
            if (!dialogKey && !key->text().isEmpty() &&
                !txtRepeatText_KeyPress(key->text().front()))
                return true;
        }
        // Up and Down walk the page selector like a list.
        const auto entry = std::find(lblOption_.begin(), lblOption_.end(), watched);
        if (entry != lblOption_.end() && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            const int next = int(entry - lblOption_.begin()) + (key->key() == Qt::Key_Up ? -1 : 1);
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
    if (key.key() == Qt::Key_Backtab || key.key() == Qt::Key_PageUp)
        return -1;
    return 0;
}

void frmOptions::turnPage(int step) {
    lblOption_Click((currentPage_ + step + 4) % 4);
    QWidget* page = pages_[currentPage_];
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
        turnPage(step);
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmOptions::mouseMoveEvent(QMouseEvent* event) {
    ClearOptionHover();
    QDialog::mouseMoveEvent(event);
}

} // namespace nv::options
