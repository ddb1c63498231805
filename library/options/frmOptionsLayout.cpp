// The options dialog's controls and where they sit. Positions are the layout's twips
// where it gives them; frames get a few pixels more at the top for their titles.
#include "options/frmOptions.h"

#include "forms/LanguagePictures.h"
#include "forms/LibraryForms.h"
#include "options/AgentPreview.h"
#include "options/ClickLabel.h"
#include "options/UpDownButtons.h"
#include "settings/SettingsStore.h"
#include "ui/AccessibleRoles.h"
#include "ui/DialogFont.h"
#include "ui/Twips.h"
#include "ui/VbColor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QStyle>

namespace nv::options {

namespace {

constexpr std::uint32_t BackColor = 0x00FF8080;
constexpr int PageLeftTwips = 2760, PageWidthTwips = 6735, PageHeightTwips = 6375;
constexpr int FrameTitle = 6; // pixels below a frame's title that the twips do not count
constexpr int PageWidth = 449, FrameLeft = 8, FrameWidth = 433;

enum IconKind { AgentIcon, SpeechIcon, MiscellaneousIcon, LanguageIcon, DescriptionIcon };

QPixmap icon(IconKind kind, int size, const QStyle* style) {
    switch (kind) {
    case AgentIcon:
        return plainAgentPicture(size);
    case SpeechIcon:
        return style->standardIcon(QStyle::SP_MediaVolume).pixmap(size, size);
    case MiscellaneousIcon:
        return style->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(size, size);
    case LanguageIcon:
        return forms::languagePicture().scaled(size, size, Qt::KeepAspectRatio,
                                               Qt::SmoothTransformation);
    case DescriptionIcon:
        break;
    }
    return style->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(size, size);
}

template <typename T> T* named(T* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QGroupBox* frame(QWidget* page, const char* name, int top, int height) {
    auto* box = named(new QGroupBox(page), name);
    box->setGeometry(FrameLeft, top, FrameWidth, height);
    return box;
}

QLabel* label(QWidget* parent, const char* name, const QRect& geometry) {
    auto* l = named(new QLabel(parent), name);
    l->setTextFormat(Qt::PlainText);
    l->setGeometry(geometry);
    return l;
}

QLineEdit* lineEdit(QWidget* parent, const char* name, const QRect& geometry) {
    auto* edit = named(new QLineEdit(parent), name);
    edit->setGeometry(geometry);
    return edit;
}

QSlider* slider(QWidget* parent, const char* name, int topTwips) {
    auto* s = named(new QSlider(Qt::Horizontal, parent), name);
    ui::markAsPercentSlider(s);
    s->setGeometry(ui::twipsRect(120, topTwips, 6015, 495).translated(0, FrameTitle));
    s->setTickPosition(QSlider::TicksBelow);
    s->setRange(1, 2); // the placeholder range: no voice applied yet
    // The sliders paint on the frame's white, not on the dialog's colour.
    QPalette white = s->palette();
    white.setColor(QPalette::Window, Qt::white);
    s->setPalette(white);
    s->setAutoFillBackground(true);
    return s;
}

QComboBox* combo(QWidget* parent, const char* name, int topTwips) {
    auto* c = named(new QComboBox(parent), name);
    c->setEditable(false);
    c->setGeometry(ui::twipsRect(1440, topTwips, 4695, 315).translated(0, FrameTitle - 1));
    c->setFixedHeight(23);
    return c;
}

} // namespace

QWidget* frmOptions::makePage(int index) {
    static const char* const names[] = {"picAgent", "picSpeech", "picTestSettings", "picLanguage"};
    auto* page = named(new QWidget(this), names[index]);
    page->setGeometry(ui::twipsRect(PageLeftTwips, 0, PageWidthTwips, PageHeightTwips));
    QPalette white = page->palette();
    white.setColor(QPalette::Window, Qt::white);
    page->setPalette(white);
    page->setAutoFillBackground(true);
    pages_[index] = page;
    return page;
}

QLabel* frmOptions::makeDescription(QWidget* page, int iconKind, const char* name) {
    auto* picture = named(new QLabel(page), "imgPage");
    imgPage_[size_t(iconKind)] = picture;
    picture->setGeometry(8, 8, 32, 32);
    picture->setPixmap(icon(IconKind(iconKind), 32, style()));
    auto* text = named(new QLabel(page), name);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->setGeometry(48, 8, PageWidth - 56, 44);
    return text;
}

void frmOptions::makeTestLink(int index, QWidget* page) {
    imgTest_[index] = named(new QLabel(page), "imgTest");
    imgTest_[index]->setGeometry(FrameLeft + 2, 403, 16, 16);
    imgTest_[index]->setPixmap(style()->standardIcon(QStyle::SP_MediaPlay).pixmap(16, 16));
    lblTest_[index] = named(new ClickLabel(page), "lblTest");
    lblTest_[index]->setGeometry(FrameLeft + 22, 402, 220, 18);
    lblTest_[index]->setUnderlined(true);
    lblTest_[index]->setStyleSheet(QStringLiteral("color: #0000c0"));
    ui::markAsLink(lblTest_[index]);
    connect(lblTest_[index], &ClickLabel::clicked, this, &frmOptions::lblTest_Click);
}

void frmOptions::buildSelector() {
    picOptions_ = named(new QWidget(this), "picOptions");
    picOptions_->setGeometry(ui::twipsRect(0, 0, 2775, PageHeightTwips));
    picOptions_->setMouseTracking(true);
    picOptions_->setAccessibleName(QStringLiteral("Pages"));
    ui::markAsList(picOptions_);
    picOptions_->installEventFilter(this);
    static const char* const captions[] = {"Agent", "", "", "Sprache/Language"};
    for (int i = 0; i < 4; ++i) {
        auto* entry = named(new QWidget(picOptions_), "picOption");
        entry->setGeometry(ui::twipsRect(0, 480 * i, 2775, 495));
        entry->setAutoFillBackground(true);
        entry->setMouseTracking(true);
        entry->installEventFilter(this);
        imgOption_[i] = named(new QLabel(entry), "imgOption");
        imgOption_[i]->setGeometry(8, 4, 24, 24);
        imgOption_[i]->setPixmap(icon(IconKind(i), 24, style()));
        imgOption_[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
        lblOption_[i] = named(new ClickLabel(entry), "lblOption");
        lblOption_[i]->setGeometry(ui::twipsRect(600, 150, 2775 - 660, 240).adjusted(-2, -2, 0, 2));
        lblOption_[i]->setText(QLatin1String(captions[i]));
        lblOption_[i]->setAutoFillBackground(false);
        connect(lblOption_[i], &ClickLabel::clicked, this, [this, i] { lblOption_Click(i); });
        connect(lblOption_[i], &ClickLabel::hovered, this, [this, i] { lblOption_MouseMove(i); });
        lblOption_[i]->installEventFilter(this);
        picOption_[i] = entry;
    }
}

void frmOptions::buildAgentPage() {
    QWidget* page = makePage(0);
    lblTAgentText_ = makeDescription(page, AgentIcon, "lblTAgentText");

    fraPath_ = frame(page, "fraPath", 60, 104);
    lblTAgentPath_ = label(fraPath_, "lblTAgentPath", QRect(10, 22, 300, 16));
    txtAgentPath_ = lineEdit(fraPath_, "txtAgentPath", QRect(10, 40, 318, 23));
    // No longer than the store gives back: a longer text would be stored and then read
    // as not set.
    txtAgentPath_->setMaxLength(settings::kMaxReadableChars);
    txtAgentPath_->installEventFilter(this);
    cmdBrowseAgentPath_ = named(new QPushButton(fraPath_), "cmdBrowseAgentPath");
    cmdBrowseAgentPath_->setGeometry(334, 39, 89, 25);
    lblTStdAgentPath_ = label(fraPath_, "lblTStdAgentPath", QRect(10, 74, 62, 18));
    lblTStdAgentPath_->setText(QStringLiteral("Standard:"));
    lblStdAgentPath_ = named(new ClickLabel(fraPath_), "lblStdAgentPath");
    lblStdAgentPath_->setGeometry(72, 74, 351, 18);
    lblStdAgentPath_->setUnderlined(true);
    ui::markAsLink(lblStdAgentPath_);
    lblStdAgentPath_->setStyleSheet(QStringLiteral("color: #0000c0"));

    fraAgent_ = frame(page, "fraAgent", 172, 222);
    fraAgent_->setTitle(QStringLiteral("Agent"));
    lvAgents_ = named(new QListWidget(fraAgent_), "lvAgents");
    lvAgents_->setGeometry(10, 22, 413, 154);
    lvAgents_->setIconSize(QSize(32, 32));
    lvAgents_->setSelectionMode(QAbstractItemView::SingleSelection);
    lvAgents_->setUniformItemSizes(true);
    lblTSelAgent_ = label(fraAgent_, "lblTSelAgent", QRect(10, 190, 110, 18));
    lblSelAgent_ = label(fraAgent_, "lblSelAgent", QRect(122, 190, 186, 18));
    QFont bold = lblSelAgent_->font();
    bold.setBold(true);
    lblSelAgent_->setFont(bold);
    cmdSelAgent_ = named(new QPushButton(fraAgent_), "cmdSelAgent");
    cmdSelAgent_->setGeometry(315, 186, 108, 25);
    cmdSelAgent_->setEnabled(false);
    makeTestLink(0, page);

    connect(cmdBrowseAgentPath_, &QPushButton::clicked, this,
            &frmOptions::cmdBrowseAgentPath_Click);
    connect(lblStdAgentPath_, &ClickLabel::clicked, this, &frmOptions::lblStdAgentPath_Click);
    connect(cmdSelAgent_, &QPushButton::clicked, this, &frmOptions::cmdSelAgent_Click);
    connect(lvAgents_, &QListWidget::itemDoubleClicked, this, &frmOptions::lvAgents_DblClick);
    connect(lvAgents_, &QListWidget::currentItemChanged, this, &frmOptions::updateSelAgentButton);
    connect(lvAgents_, &QListWidget::itemSelectionChanged, this, &frmOptions::updateSelAgentButton);
    focusWatch_ =
        connect(qApp, &QApplication::focusChanged, this, &frmOptions::updateSelAgentButton);
}

void frmOptions::buildSpeechPage() {
    QWidget* page = makePage(1);
    lblTSpeechOutputText_ = makeDescription(page, SpeechIcon, "lblTSpeechOutputText");

    fraVoice_ = frame(page, "fraVoice", 60, 120);
    cboSpeechDriver_ = combo(fraVoice_, "cboSpeechDriver", 240);
    cboSpeechLanguage_ = combo(fraVoice_, "cboSpeechLanguage", 720);
    cboSpeechVoice_ = combo(fraVoice_, "cboSpeechVoice", 1200);
    lblTSpeechDriver_ = label(fraVoice_, "lblTSpeechDriver", QRect());
    lblTSpeechLanguage_ = label(fraVoice_, "lblTSpeechLanguage", QRect());
    lblTSpeechVoice_ = label(fraVoice_, "lblTSpeechVoice", QRect());
    const std::pair<QLabel*, QComboBox*> rows[] = {{lblTSpeechDriver_, cboSpeechDriver_},
                                                   {lblTSpeechLanguage_, cboSpeechLanguage_},
                                                   {lblTSpeechVoice_, cboSpeechVoice_}};
    for (const auto& [caption, box] : rows) {
        caption->setGeometry(10, box->y(), box->x() - 14, box->height());
        caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        caption->setBuddy(box);
    }

    fraVoiceSettings_ = frame(page, "fraVoiceSettings", 188, 210);
    slVolume_ = slider(fraVoiceSettings_, "slVolume", 600);
    slPitch_ = slider(fraVoiceSettings_, "slPitch", 1560);
    slSpeed_ = slider(fraVoiceSettings_, "slSpeed", 2520);
    lblTVolume_ = label(fraVoiceSettings_, "lblTVolume", QRect());
    lblTPitch_ = label(fraVoiceSettings_, "lblTPitch", QRect());
    lblTSpeed_ = label(fraVoiceSettings_, "lblTSpeed", QRect());
    const std::pair<QLabel*, QSlider*> sliders[] = {
        {lblTVolume_, slVolume_}, {lblTPitch_, slPitch_}, {lblTSpeed_, slSpeed_}};
    for (const auto& [caption, s] : sliders) {
        caption->setGeometry(12, s->y() - 17, 300, 16);
        caption->setBuddy(s);
    }
    makeTestLink(1, page);

    connect(cboSpeechDriver_, &QComboBox::activated, this, &frmOptions::cboSpeechDriver_Click);
    connect(cboSpeechLanguage_, &QComboBox::activated, this, &frmOptions::cboSpeechLanguage_Click);
    connect(cboSpeechVoice_, &QComboBox::activated, this, &frmOptions::cboSpeechVoice_Click);
}

void frmOptions::buildMiscellaneousPage() {
    QWidget* page = makePage(2);
    lblTMiscellaneousText_ = makeDescription(page, MiscellaneousIcon, "lblTMiscellaneousText");

    fraRepeatText_ = frame(page, "fraRepeatText", 60, 60);
    lblTRepeatText1_ = label(fraRepeatText_, "lblTRepeatText1", QRect(10, 28, 200, 18));
    txtRepeatText_ = lineEdit(fraRepeatText_, "txtRepeatText", QRect(214, 25, 34, 23));
    txtRepeatText_->setAlignment(Qt::AlignRight);
    txtRepeatText_->installEventFilter(this);
    updRepeatText_ = named(new UpDownButtons(fraRepeatText_), "updRepeatText");
    updRepeatText_->setGeometry(248, 25, 16, 23);
    lblTRepeatText2_ = label(fraRepeatText_, "lblTRepeatText2", QRect(272, 28, 150, 18));
    lblTRepeatText1_->setBuddy(txtRepeatText_);
    connect(updRepeatText_, &UpDownButtons::stepped, this, &frmOptions::stepRepeatText);

    fraBrackets_ = frame(page, "fraBrackets", 128, 76);
    lblTBrackets_ = label(fraBrackets_, "lblTBrackets", QRect(10, 22, 413, 16));
    static const char* const pairs[] = {"( )", "[ ]", "{ }", "< >"};
    for (int i = 0; i < 4; ++i) {
        chkBrackets_[i] = named(new QCheckBox(fraBrackets_), "chkBrackets");
        chkBrackets_[i]->setText(QLatin1String(pairs[i]));
        chkBrackets_[i]->setAccessibleName(QLatin1String(pairs[i]));
        chkBrackets_[i]->setGeometry(10 + 70 * i, 44, 64, 22);
    }

    fraTestText_ = frame(page, "fraTestText", 212, 60);
    lblTTestText_ = label(fraTestText_, "lblTTestText", QRect(10, 28, 84, 18));
    txtTestText_ = lineEdit(fraTestText_, "txtTestText", QRect(96, 25, 327, 23));
    txtTestText_->setMaxLength(settings::kMaxReadableChars);
    lblTTestText_->setBuddy(txtTestText_);
    makeTestLink(2, page);
}

void frmOptions::buildLanguagePage() {
    QWidget* page = makePage(3);
    auto* picture = named(new QLabel(page), "imgPage");
    imgPage_[3] = picture;
    picture->setGeometry(8, 8, 32, 32);
    picture->setPixmap(icon(LanguageIcon, 32, style()));
    fraLanguage_ = named(new QGroupBox(page), "fraLanguage");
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

void frmOptions::buildButtons() {
    const struct {
        QPushButton** button;
        const char* name;
        int left, width;
    } buttons[] = {{&cmdHelp_, "cmdHelp", 75, 975},
                   {&cmdAbout_, "cmdAbout", 1155, 975},
                   {&cmdOK_, "cmdOK", 6360, 1455},
                   {&cmdCancel_, "cmdCancel", 7920, 1455}};
    for (const auto& b : buttons) {
        *b.button = named(new QPushButton(this), b.name);
        (*b.button)->setGeometry(ui::twipsRect(b.left, 6480, b.width, 375));
    }
    cmdOK_->setText(QStringLiteral("&OK"));
    cmdOK_->setAccessibleName(QStringLiteral("OK"));
    // OK answers Return in the text boxes; a focused button answers it itself (auto-default).
    cmdOK_->setDefault(true);
    connect(cmdOK_, &QPushButton::clicked, this, &frmOptions::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmOptions::cmdCancel_Click);
    connect(cmdHelp_, &QPushButton::clicked, this, &frmOptions::cmdHelp_Click);
    connect(cmdAbout_, &QPushButton::clicked, this, &frmOptions::cmdAbout_Click);
}

// Tab follows the layout: the selector from the top, each page from the top left, then the
// button row. Controls of hidden pages are skipped by Qt itself.
void frmOptions::setTabOrder() {
    const QList<QWidget*> order = {lblOption_[0], lblOption_[1], lblOption_[2], lblOption_[3],
                                   // Agent
                                   txtAgentPath_, cmdBrowseAgentPath_, lblStdAgentPath_, lvAgents_,
                                   cmdSelAgent_, lblTest_[0],
                                   // Speech output
                                   cboSpeechDriver_, cboSpeechLanguage_, cboSpeechVoice_, slVolume_,
                                   slPitch_, slSpeed_, lblTest_[1],
                                   // Miscellaneous
                                   txtRepeatText_, chkBrackets_[0], chkBrackets_[1],
                                   chkBrackets_[2], chkBrackets_[3], txtTestText_, lblTest_[2],
                                   // Language
                                   lvLanguages_,
                                   // Buttons
                                   cmdHelp_, cmdAbout_, cmdOK_, cmdCancel_};
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void frmOptions::fillLanguageList() {
    static const char* const rows[][2] = {{"US", "English"}, {"DE", "Deutsch"}};
    for (const auto& row : rows) {
        const QString key = QLatin1String(row[0]);
        auto* item = new QListWidgetItem(QIcon(forms::languageFlag(key)), QLatin1String(row[1]),
                                         lvLanguages_);
        item->setData(Qt::UserRole, key);
    }
}

frmOptions::frmOptions(const settings::WrapperInfo& wrapper, QWidget* parent)
    : QDialog(parent), wrapper_(wrapper) {
    forms::markLibraryForm(this, QStringLiteral("frmOptions"));
    setModal(true);
    setFont(ui::dialogFont());
    setFixedSize(633, 466);
    QPalette back = palette();
    back.setColor(QPalette::Window, ui::vbColor(BackColor));
    setPalette(back);
    setAutoFillBackground(true);
    setMouseTracking(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    buildSelector();
    buildAgentPage();
    buildSpeechPage();
    buildMiscellaneousPage();
    buildLanguagePage();
    buildButtons();
    setTabOrder();
    // The page keys turn the page whichever control has the focus, before the control
    // can take them as its own (a combo box would switch its entry, a slider move).
    for (QWidget* control : findChildren<QWidget*>())
        control->installEventFilter(this);
}

} // namespace nv::options
