/*
 * Builds the parts that options pages share: a white page placed in twips with its 32-pixel
 * picture and, on pages that ask for them, a description label and a test link. The page passes
 * the link's clicks on as its own testClicked.
 */
#include "options/OptionsPage.h"

#include "options/ClickLabel.h"
#include "resources/StringTable.h"
#include "settings/Texts.h"
#include "ui/AccessibleRoles.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QStyle>

namespace nv::options {

OptionsPage::OptionsPage(QWidget* parent, const char* name, IconKind kind) : QWidget(parent) {
    setObjectName(QLatin1String(name));
    setGeometry(ui::twipsRect(PageLeftTwips, 0, PageWidthTwips, PageHeightTwips));
    // The page gets its own palette with a white window colour, and autoFill makes Qt paint that
    // colour behind it.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    imgPage_ = named(new QLabel(this), "imgPage");
    imgPage_->setGeometry(8, 8, 32, 32);
    imgPage_->setPixmap(icon(kind, 32, style()));
}

void OptionsPage::namePicture(const QString& pageName) {
    imgPage_->setAccessibleName(pageName);
}

QLabel* OptionsPage::makeDescription(const char* name) {
    auto* text = named(new QLabel(this), name);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->setGeometry(48, 8, PageWidth - 56, 44);
    return text;
}

void OptionsPage::makeTestLink() {
    imgTest_ = named(new QLabel(this), "imgTest");
    imgTest_->setGeometry(FrameLeft + 2, 403, 16, 16);
    imgTest_->setPixmap(style()->standardIcon(QStyle::SP_MediaPlay).pixmap(16, 16));
    lblTest_ = named(new ClickLabel(this), "lblTest");
    lblTest_->setGeometry(FrameLeft + 22, 402, 220, 18);
    lblTest_->setUnderlined(true);
    lblTest_->setStyleSheet(QStringLiteral("color: #0000c0"));
    ui::markAsLink(lblTest_);
    // The page passes the label's click on as its own signal, so the dialog connects to the page,
    // not to the label.
    connect(lblTest_, &ClickLabel::clicked, this, &OptionsPage::testClicked);
}

void OptionsPage::localiseTestLink() {
    const QString text = settings::text(resources::TextId::TestSettingsLink);
    // caption sets both the link's text and its accessible name.
    caption(lblTest_, text);
    // Screen readers name the picture after the link it stands beside.
    imgTest_->setAccessibleName(spoken(text));
}

} // namespace nv::options
