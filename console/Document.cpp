/*
 * Keeps the document's state beside the editor's text and turns reading, writing and the
 * unsaved-changes question into message boxes in the current language. load adopts the line break,
 * encoding and RTF flag of a successful read, and write writes the text back with them. write
 * switches the encoding to UTF-8 or overrides a link only after the user agrees.
 */
#include "Document.h"

#include "ConsoleTexts.h"

#include "diagnostics/Trace.h"
#include "ui/MessageBox.h"

#include <QLocale>

namespace nv::console {
namespace {

bool endsWithRtf(const QString& name) {
    return name.right(4).toLower() == QLatin1String(".rtf");
}

QString withTxtExtension(const QString& rtfName) {
    return rtfName.left(rtfName.size() - 4) + QStringLiteral(".txt");
}

// Numbers as the language writes them ("100,000" or "100.000").
QString number(qint64 value) {
    return QLocale(languageBase() == kGerman ? QLocale::German : QLocale::English).toString(value);
}

// Rounds up to whole megabytes: 1,048,577 bytes give (1,048,577 + 1,048,575) / 1,048,576 = 2.
QString megabytes(qint64 bytes) {
    return number((bytes + 1024 * 1024 - 1) / (1024 * 1024));
}

// Why the file was not opened, as the user is told it.
QString loadProblemText(const LoadedDocument& document, const QString& path) {
    switch (document.problem) {
    case LoadProblem::NotAFile:
        return text(TextNotAFile).arg(path);
    case LoadProblem::TooLarge:
        return text(TextFileTooLarge)
            .arg(path, megabytes(document.found), megabytes(document.limit));
    case LoadProblem::TooManyChars:
        return text(TextTooManyChars).arg(path, number(document.found), number(document.limit));
    case LoadProblem::TooManyLines:
        return text(TextTooManyLines).arg(path, number(document.found), number(document.limit));
    case LoadProblem::LineTooLong:
        return text(TextLineTooLong)
            .arg(path, number(document.line), number(document.found), number(document.limit));
    // These problems have no detailed text: the user sees the general open failure, and the
    // reader's error string is not shown.
    case LoadProblem::None:
    case LoadProblem::Unreadable:
    case LoadProblem::NotText:
        break;
    }
    return text(TextOpenFailed);
}

} // namespace

// Only '/' separates parts: a path without one is returned whole, and a path ending in '/' gives
// an empty title.
QString fileTitle(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? path : path.mid(slash + 1);
}

bool Document::unnamed() const {
    // Compares the name with the unnamed text of the current language, so the answer depends on
    // languageBase at the time of the call.
    return name_ == text(TextUnnamed);
}

// Name and saved flag are left to the caller.
void Document::startNew() {
    lineBreak_ = QStringLiteral("\n");
    encoding_ = TextEncoding::Utf8;
    richText_ = false;
}

std::optional<QString> Document::load(const QString& path) {
    LoadedDocument document = readDocumentFile(path);
    if (!document.ok()) {
        nv::ui::msgBox(loadProblemText(document, path), nv::ui::vbExclamation, kProgramTitle);
        return std::nullopt;
    }
    lineBreak_ = document.lineBreak;
    encoding_ = document.encoding;
    richText_ = document.rtf;
    return document.text;
}

bool Document::write(const QString& path, const QString& body) {
    // A local copy: the document's encoding changes only after a write succeeds, at the end.
    TextEncoding encoding = encoding_;
    if (!encodingHolds(body, encoding)) {
        const int answer =
            nv::ui::msgBox(text(TextEncodingChanged).arg(fileTitle(path), encodingName(encoding)),
                           nv::ui::vbOKCancel | nv::ui::vbExclamation, kProgramTitle);
        if (answer != nv::ui::vbOK)
            return false;
        // UTF-8 encoding always succeeds, so once the user agrees, the encoding question cannot
        // come back.
        encoding = TextEncoding::Utf8;
    }
    // Each answer settles one question, so there are at most three rounds.
    SaveConsent consent;
    while (true) {
        QString error;
        SaveResult outcome;
        if (writeDocumentFile(path, body, lineBreak_, &error, encoding, consent, &outcome))
            break;
        QString question;
        // Each consent flag is set once, just before its question is asked. If saveFile raises the
        // same question again, the else branch reports it as a failure, which ends the loop.
        if (outcome.question == SaveQuestion::LinkOfOtherUser && !consent.replaceLink) {
            question = text(TextLinkOfOtherUser).arg(path, outcome.linkTarget);
            consent.replaceLink = true;
        } else if (outcome.question == SaveQuestion::OtherHardLinks && !consent.separateHardLink) {
            question = text(TextOtherHardLinks).arg(path, number(outcome.otherLinks));
            consent.separateHardLink = true;
        } else {
            nv::ui::msgBox(text(TextSaveFailed).arg(path, error), nv::ui::vbExclamation,
                           kProgramTitle);
            return false;
        }
        // Cancelling either question returns false without another attempt.
        if (nv::ui::msgBox(question, nv::ui::vbOKCancel | nv::ui::vbExclamation, kProgramTitle) !=
            nv::ui::vbOK)
            return false;
    }
    nv::diagnostics::trace(QStringLiteral("file.write"), {path});
    encoding_ = encoding;
    return true;
}

void Document::becameTextFile(const QString& path) {
    richText_ = false;
    name_ = path;
}

bool Document::savedOnlyAsText() const {
    // True for a name ending in .rtf in any letter case, or for text that was read from RTF
    // content under another name.
    return endsWithRtf(name_) || richText_;
}

QString Document::textFileProposal() const {
    // "notes.RTF" gives "notes.txt"; a name without .rtf is proposed unchanged.
    return endsWithRtf(name_) ? withTxtExtension(name_) : name_;
}

Document::Answer Document::askToSaveChanges(bool allowCancel) const {
    // An empty name or saved text asks nothing and answers Discard.
    if (name_.isEmpty() || saved_)
        return Answer::Discard;
    const bool asText = unnamed() || savedOnlyAsText();
    const QString message = text(TextSaveQuestionStart) + fileTitle(name_) +
                            text(TextSaveQuestionMiddle) +
                            text(asText ? TextSaveQuestionEndAsText : TextSaveQuestionEnd);
    const int style = (allowCancel ? nv::ui::vbYesNoCancel : nv::ui::vbYesNo) | nv::ui::vbQuestion;
    const int answer = nv::ui::msgBox(message, style, kProgramTitle);
    // A Cancel answer counts only when allowed; every answer other than Yes becomes Discard.
    if (answer == nv::ui::vbCancel && allowCancel)
        return Answer::Cancel;
    return answer == nv::ui::vbYes ? Answer::Save : Answer::Discard;
}

} // namespace nv::console
