// Every control can be reached and named by assistive technology and the keyboard.
#include "ConsoleTestSupport.h"
#include "frmSettings.h"

#include "LabelsFit.h"
#include "PrintQString.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace nv::console::test {
namespace {

// Controls a person can focus or use, and the bars.
QStringList unnamedControls(const QWidget& root) {
    QStringList unnamed;
    for (QWidget* w : root.findChildren<QWidget*>()) {
        const bool control = w->focusPolicy() != Qt::NoFocus || qobject_cast<QMenuBar*>(w) ||
                             qobject_cast<QToolBar*>(w);
        if (control && w->isVisibleTo(&root) && w->accessibleName().isEmpty())
            unnamed << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') +
                           w->objectName();
    }
    return unnamed;
}

class AccessibilityTest : public ConsoleTest {};

TEST_F(AccessibilityTest, EveryControlOfTheMainWindowHasAName) {
    const auto window = start();
    QCoreApplication::processEvents(); // the bars are built once the event loop turns
    EXPECT_EQ(unnamedControls(*window), QStringList());
    EXPECT_EQ(window->editor()->accessibleName(), QStringLiteral("Document text"));
}

// The bars, and the button that Qt adds to a toolbar too wide for its window, are named
// in the interface language, also for a screen reader that asked before the language
// changed (Qt's accessible toolbar keeps the title it was made with).
TEST_F(AccessibilityTest, TheBarsAndTheToolbarsButtonForMoreAreNamedInTheLanguage) {
    const struct {
        SHORT language;
        const char* menu;
        const char* toolbar;
        const char* more;
    } cases[] = {
        {1000, "Menu", "Toolbar", "More buttons"},
        {2000, "Menü", "Symbolleiste", "Weitere Schaltflächen"},
    };
    const auto window = start();
    window->show();
    window->resize(160, 300);
    QCoreApplication::processEvents(); // the bars are built once the event loop turns
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        fake.onOptions = [this, &c] { fake.language = c.language; };
        click(*window, "FILE:OPTIONS");
        QCoreApplication::processEvents();
        auto* menu = window->findChild<QMenuBar*>();
        auto* bar = window->findChild<QToolBar*>();
        ASSERT_TRUE(menu && bar);
        auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
        ASSERT_NE(more, nullptr);
        // The layouts settle over some turns of the loop, more on a busy machine.
        EXPECT_TRUE(QTest::qWaitFor([more] { return more->isVisible(); }, 5000))
            << "the window is too narrow for the toolbar";
        const auto spoken = [](QWidget* w) {
            return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
        };
        EXPECT_EQ(spoken(menu), QString::fromUtf8(c.menu));
        EXPECT_EQ(spoken(bar), QString::fromUtf8(c.toolbar));
        EXPECT_EQ(spoken(more), QString::fromUtf8(c.more));
        EXPECT_EQ(unnamedControls(*window), QStringList());
    }
}

TEST_F(AccessibilityTest, SettingsDialogIsNamedAndTabsInReadingOrder) {
    frmSettings dialog;
    EXPECT_EQ(unnamedControls(dialog), QStringList());
    QStringList order;
    QWidget* w = dialog.findChild<QComboBox*>(QStringLiteral("cboStyle"));
    for (int step = 0; step < 50 && w && order.size() < 5; ++step, w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus)
            order << w->objectName();
    EXPECT_EQ(order,
              (QStringList{"cboStyle", "chkFollowReading", "cmdChangeFont", "cmdOK", "cmdCancel"}));
    for (const char* name : {"chkFollowReading", "cmdChangeFont", "cmdCancel"})
        EXPECT_TRUE(dialog.findChild<QAbstractButton*>(QLatin1String(name))->text().contains('&'))
            << name;
}

// Alt plus a letter acts on one control: with two sharing it, it only moves the focus
// between them.
TEST_F(AccessibilityTest, NoTwoControlsOfTheSettingsDialogShareAnAccessKey) {
    for (const int base : {kEnglish, kGerman}) {
        setLanguageBase(base);
        frmSettings dialog;
        QStringList texts;
        for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
            texts << button->text();
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            texts << (label->buddy() ? label->text() : QString());
        QStringList keys;
        for (const QString& text : std::as_const(texts)) {
            const qsizetype amp = text.indexOf(QLatin1Char('&'));
            if (amp >= 0 && amp + 1 < text.size())
                keys << text.mid(amp + 1, 1).toLower();
        }
        QStringList unique = keys;
        unique.removeDuplicates();
        EXPECT_EQ(unique.size(), keys.size()) << base << ": " << keys.join(' ').toStdString();
    }
    setLanguageBase(kEnglish);
}

// Every text fits its label in both languages, in the fonts Linux has.
TEST_F(AccessibilityTest, SettingsDialogTextsFitTheirLabels) {
    for (const int base : {kEnglish, kGerman}) {
        setLanguageBase(base);
        frmSettings dialog;
        EXPECT_EQ(nv::test::labelsCutOff(dialog), QStringList()) << base;
        const auto* font = dialog.findChild<QLabel*>(QStringLiteral("lblFont"));
        ASSERT_NE(font, nullptr);
        EXPECT_TRUE(font->accessibleName().endsWith(font->text()))
            << "the current font is spoken: " << font->accessibleName().toStdString();
    }
    setLanguageBase(kEnglish);
}

// Assistive technology sees a main window and links, not a plain widget and labels.
TEST_F(AccessibilityTest, TheMainWindowHasAWindowRole) {
    const auto window = start();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(window.get());
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Window);
}

} // namespace
} // namespace nv::console::test
