/*
 * Tests the language dialog frmSetLang as ShowLanguageDlg runs it: when it opens, what OK, Cancel
 * and closing store, what its texts and pictures show, and how failures come back as HRESULTs. A
 * test queues functions on script, and each one handles the next dialog shown; script also counts
 * the dialogs. stored reads back Lang, with "<unset>" for none. The last tests go through the
 * Narravox object, whose language slot and whose about and options dialogs ask for the language
 * first.
 */
#include "forms/LanguageDialog.h"
#include "LabelsFit.h"
#include "LanguageTestSupport.h"
#include "Screenshots.h"
#include "forms/LibraryForms.h"
#include "info/frmAbout.h"
#include "object/Narravox.h"
#include "options/frmOptions.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>

#include <thread>

namespace {

using nv::forms::ShowLanguageDlg;
using nv::settings::LibraryContext;

class LanguageDialogTest : public LanguageTest {};

TEST_F(LanguageDialogTest, FirstChoiceIsStoredOnlyOnOk) {
    struct Case {
        const char* clicked; // "" leaves English selected
        bool ok;
        ClickButtons result;
        const char* lang;
    } cases[] = {
        {"DE", true, OK, "2000"},
        {"", true, OK, "1000"},
        {"DE", false, Cancel, "<unset>"},
    };
    for (const Case& c : cases) {
        nv::registry::RegDeleteTree(nv::registry::HKEY_CURRENT_USER,
                                    QStringLiteral("Software\\Tessaline"));
        // The store is emptied before each case so that the dialog opens every time; only OK
        // stores a choice, DE as 2000 and English as 1000.
        script.then(chooseAndPress(QLatin1String(c.clicked), c.ok));
        ClickButtons result = NotOpened;
        ASSERT_EQ(ShowLanguageDlg(false, false, &result), S_OK);
        EXPECT_EQ(result, c.result) << c.clicked << c.ok;
        EXPECT_EQ(stored(QStringLiteral("Lang")), QLatin1String(c.lang)) << c.clicked << c.ok;
    }
    EXPECT_EQ(script.shown(), 3);
    EXPECT_EQ(script.unexpected(), 0);
    // The trace shows the dialog opened once for each case.
    EXPECT_EQ(traceOf(QStringLiteral("dialog")).count(QStringLiteral("dialog\tfrmSetLang")), 3);
}

TEST_F(LanguageDialogTest, ClosingTheWindowCountsAsCancel) {
    // Closing the window, not pressing a button, must also come back as Cancel with nothing
    // stored.
    script.then([](nv::forms::frmSetLang& dialog) { dialog.close(); });
    ClickButtons result = NotOpened;
    ASSERT_EQ(ShowLanguageDlg(false, false, &result), S_OK);
    EXPECT_EQ(result, Cancel);
    EXPECT_EQ(stored(QStringLiteral("Lang")), QStringLiteral("<unset>"));
}

TEST_F(LanguageDialogTest, StoredLanguageOpensNothingUnlessForced) {
    writeNew(QStringLiteral("Lang"), QStringLiteral("2000"));
    ClickButtons result = OK;
    // With a stored Lang and no forcing, the call returns NotOpened without showing anything.
    ASSERT_EQ(ShowLanguageDlg(false, false, &result), S_OK);
    EXPECT_EQ(result, NotOpened);
    EXPECT_EQ(script.shown(), 0);

    // Forced: English is selected whatever is stored, and the texts follow each click.
    QString cancelOnOpen, cancelAfterClick, explanation, caption, frame;
    int baseOnOpen = 0;
    script.then([&](nv::forms::frmSetLang& dialog) {
        // Read as the dialog opens: forcing resets the language in memory to English, 1000,
        // although 2000 is stored.
        baseOnOpen = LibraryContext::current().languageBase;
        cancelOnOpen = dialog.cmdCancel()->text();
        caption = dialog.windowTitle();
        frame = dialog.fraLanguage()->title();
        EXPECT_EQ(dialog.lvLanguages()->currentItem()->text(), QStringLiteral("English"));
        saveScreenshot(dialog, QStringLiteral("frmSetLang-english"));
        // Clicking a row switches the dialog's own texts at once, before OK is pressed.
        clickLanguage(dialog, QStringLiteral("DE"));
        cancelAfterClick = dialog.cmdCancel()->text();
        explanation = dialog.lblTLang_Text()->text();
        saveScreenshot(dialog, QStringLiteral("frmSetLang-german"));
        QTest::mouseClick(dialog.cmdCancel(), Qt::LeftButton);
    });
    // The first argument forces the dialog open despite the stored language.
    ASSERT_EQ(ShowLanguageDlg(true, false, &result), S_OK);
    EXPECT_EQ(result, Cancel);
    EXPECT_EQ(baseOnOpen, 1000);
    EXPECT_EQ(cancelOnOpen, QStringLiteral("&Cancel"));
    EXPECT_EQ(cancelAfterClick, QStringLiteral("&Abbrechen"));
    EXPECT_EQ(caption, QStringLiteral("Sprache/Language"));
    EXPECT_EQ(frame, QStringLiteral("Sprache/Language"));
    EXPECT_EQ(explanation, QStringLiteral("Click on a language to use it in Narravox.\nKlicken Sie "
                                          "auf eine Sprache, um diese in Narravox zu benutzen."));
    // Cancel stores nothing but leaves the last click in memory.
    EXPECT_EQ(stored(QStringLiteral("Lang")), QStringLiteral("2000"));
    EXPECT_EQ(LibraryContext::current().languageBase, 2000);
}

TEST_F(LanguageDialogTest, ListShowsBothLanguagesWithTheirFlags) {
    script.then([](nv::forms::frmSetLang& dialog) {
        QListWidget* list = dialog.lvLanguages();
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("English"));
        EXPECT_EQ(list->item(1)->text(), QStringLiteral("Deutsch"));
        // The flags are compared as 16 by 16 images: the English one must exist and must differ
        // from the German one.
        const QImage us = list->item(0)->icon().pixmap(16, 16).toImage();
        const QImage de = list->item(1)->icon().pixmap(16, 16).toImage();
        EXPECT_FALSE(us.isNull());
        EXPECT_NE(us, de);
        EXPECT_EQ(dialog.cmdOK()->text(), QStringLiteral("&OK"));
        EXPECT_FALSE(dialog.picLanguage()->pixmap().isNull());
        // Rejecting ends the dialog without storing anything.
        dialog.reject();
    });
    ClickButtons result = OK;
    ASSERT_EQ(ShowLanguageDlg(true, true, &result), S_OK);
    EXPECT_EQ(script.shown(), 1);
}

// Both languages' texts fit their labels, and a screen reader can name every picture.
TEST_F(LanguageDialogTest, TextsFitAndEveryPictureHasANameInBothLanguages) {
    script.then([](nv::forms::frmSetLang& dialog) {
        for (const int row : {0, 1}) {
            // Each row switches the dialog's language, so the checks run once with the English
            // texts and once with the German ones.
            dialog.lvLanguages()->setCurrentRow(row);
            EXPECT_EQ(nv::test::labelsCutOff(dialog), QStringList()) << row;
            EXPECT_EQ(nv::test::unnamedPictures(dialog), QStringList()) << row;
        }
        // The picture's name is the same bilingual text in both languages.
        EXPECT_EQ(dialog.picLanguage()->accessibleName(), QStringLiteral("Sprache/Language"));
        dialog.reject();
    });
    ClickButtons result = OK;
    ASSERT_EQ(ShowLanguageDlg(true, true, &result), S_OK);
    EXPECT_EQ(script.shown(), 1);
}

TEST_F(LanguageDialogTest, UnreadableStoredLanguageFailsTheCall) {
    // Lang holds a word instead of a number, so the call fails with VB_E_TYPEMISMATCH before any
    // dialog is shown.
    writeNew(QStringLiteral("Lang"), QStringLiteral("Deutsch"));
    ClickButtons result = OK;
    EXPECT_EQ(ShowLanguageDlg(false, false, &result), VB_E_TYPEMISMATCH);
    EXPECT_EQ(script.shown(), 0);
}

TEST_F(LanguageDialogTest, ALanguageThatCannotBeStoredFailsTheCall) {
    // A file where the settings folder belongs: nothing can be written there.
    const QString store = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/narravox");
    // A plain file created where the settings folder should be makes storing the choice fail after
    // the dialog has closed with OK.
    ASSERT_TRUE(QDir(store).removeRecursively());
    QFile blocker(store);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    script.then(chooseAndPress(QStringLiteral("DE"), true));
    ClickButtons result = NotOpened;
    EXPECT_TRUE(FAILED(ShowLanguageDlg(false, false, &result)));
    EXPECT_EQ(script.shown(), 1);
}

TEST_F(LanguageDialogTest, WithoutWidgetsTheCallFailsInsteadOfAborting) {
    HRESULT hr = S_OK;
    // Another thread has no widget application.
    std::thread([&] {
        ClickButtons result = OK;
        hr = ShowLanguageDlg(false, false, &result);
    }).join();
    // The call returns E_FAIL, and no dialog is counted.
    EXPECT_EQ(hr, E_FAIL);
    EXPECT_EQ(script.shown(), 0);
}

TEST_F(LanguageDialogTest, ObjectSlotRunsTheDialog) {
    auto object = nv::object::Narravox::create();
    // The same call through the _Narravox interface, with null for its first two arguments.
    _Narravox* contract = object.get();
    script.then(chooseAndPress(QStringLiteral("DE"), true));
    ClickButtons result = NotOpened;
    ASSERT_EQ(contract->ShowLanguageDlg(nullptr, nullptr, &result), S_OK);
    EXPECT_EQ(result, OK);
    SHORT language = 0;
    ASSERT_EQ(contract->get_Language(&language), S_OK);
    EXPECT_EQ(language, 2000);
    // Now that a language is stored, the second call opens nothing.
    EXPECT_EQ(contract->ShowLanguageDlg(nullptr, nullptr, &result), S_OK);
    EXPECT_EQ(result, NotOpened);
}

TEST_F(LanguageDialogTest, AboutAndOptionsAskForTheLanguageFirst) {
    auto object = nv::object::Narravox::create();
    // A separate script counts the about dialogs so they are kept apart from the language dialog.
    nv::test::DialogScript<nv::info::frmAbout> about;
    // Cancelled: the about dialog does not open, the options dialog gives 0.
    script.then(chooseAndPress(QString(), false));
    EXPECT_EQ(object->ShowAboutDlg(), S_OK);
    script.then(chooseAndPress(QString(), false));
    ClickButtons options = OK;
    EXPECT_EQ(object->ShowOptionsDlg(&options), S_OK);
    EXPECT_EQ(int(options), 0);
    EXPECT_EQ(script.shown(), 2);

    EXPECT_EQ(about.shown(), 0);

    // Chosen: the language step passes and the about and options dialogs open.
    script.then(chooseAndPress(QString(), true));
    about.then([](nv::info::frmAbout& dialog) { dialog.cmdOK()->click(); });
    EXPECT_EQ(object->ShowAboutDlg(), S_OK);
    EXPECT_EQ(about.shown(), 1);
    // OK with English left selected stored 1000 before the about dialog opened.
    EXPECT_EQ(stored(QStringLiteral("Lang")), QStringLiteral("1000"));
    nv::test::DialogScript<nv::options::frmOptions> optionsDialog;
    optionsDialog.then([](nv::options::frmOptions& dialog) { dialog.reject(); });
    EXPECT_EQ(object->ShowOptionsDlg(&options), S_OK);
    EXPECT_EQ(options, Cancel);
    EXPECT_EQ(optionsDialog.shown(), 1);
    // Three language dialogs in all: with the language stored by the third, the options call no
    // longer asks.
    EXPECT_EQ(script.shown(), 3);
    EXPECT_EQ(script.unexpected(), 0);
}

} // namespace
