/*
 * Provides the small helpers that the options pages build on: named controls at fixed positions,
 * captions whose accessible name is the text without its access-key marker, and message boxes
 * titled MessageTitle. showFailure prefers the context's error description over the text for the
 * HRESULT.
 */
#include "options/OptionsParts.h"

#include "forms/LanguagePictures.h"
#include "options/AgentPreview.h"
#include "settings/LibraryContext.h"
#include "ui/MessageBox.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyle>

namespace nv::options {

QPixmap icon(IconKind kind, int size, const QStyle* style) {
    switch (kind) {
    case AgentIcon:
        return plainAgentPicture(size);
    case SpeechIcon:
        return style->standardIcon(QStyle::SP_MediaVolume).pixmap(size, size);
    case MiscellaneousIcon:
        return style->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(size, size);
    case LanguageIcon:
        // The aspect ratio is kept, so a picture that is not square comes out narrower or shorter
        // than size.
        return forms::languagePicture().scaled(size, size, Qt::KeepAspectRatio,
                                               Qt::SmoothTransformation);
    case DescriptionIcon:
        // DescriptionIcon, like any kind not listed, gets the information icon below.
        break;
    }
    return style->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(size, size);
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

QString spoken(const QString& caption) {
    QString plain = caption;
    // Removes each & that is not followed by another &: "&Test" gives "Test", and in "A&&B" only
    // the second & goes, which leaves "A&B".
    plain.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return plain.trimmed();
}

void caption(QGroupBox* control, const QString& text) {
    control->setTitle(text);
    control->setAccessibleName(spoken(text));
}

void nameBy(QWidget* input, const QString& labelText) {
    QString name = spoken(labelText);
    // "&Text:" names the input "Text".
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    input->setAccessibleName(name);
}

bool focusMovesWithinDialog(const QEvent& event) {
    const auto reason = static_cast<const QFocusEvent&>(event).reason();
    // Losing the focus because another window became active or a popup opened is not a move within
    // the dialog.
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

void exclaim(const QString& text) {
    ui::msgBox(text, ui::vbExclamation, MessageTitle);
}

void showFailure(const QString& what, HRESULT hr) {
    QString reason = settings::LibraryContext::current().errorDescription;
    if (reason.isEmpty())
        reason = QString::fromUtf8(NvComErrorText(hr));
    // With an empty what the reason stands alone; otherwise it follows what after a blank line.
    ui::msgBox(what.isEmpty() ? reason : what + QStringLiteral("\n\n") + reason, ui::vbCritical,
               MessageTitle);
}

} // namespace nv::options
