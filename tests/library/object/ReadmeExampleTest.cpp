/*
 * Checks the README against the build in three ways. The README must carry each example file's
 * text, and both examples must run against the library that SetUp registered. The README's list of
 * members still to come must match the members that answer E_NOTIMPL. The last test calls every
 * method member under settings that keep the calls from blocking, with a DialogCloser rejecting
 * any dialog that opens, then compares the two name lists sorted.
 */
#include "ObjectTestSupport.h"
#include "ui/WidgetSupport.h"

#include <QApplication>
#include <QDialog>
#include <QFile>

#include <functional>

// Entry points of the two examples; the tests below require each to return 0.
extern "C" int readme_example_c_main(void);
int readme_example_cpp_main(int argc, char** argv);

namespace nv::test {
namespace {

// Gives a null QString when the file cannot be opened, so callers test isEmpty() to catch both an
// unreadable and an empty file.
QString readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

using ReadmeExample = ObjectTest;

TEST_F(ReadmeExample, TheReadmeShowsExactlyTheExamplesBuiltHere) {
    const QString readme = readFile(README_FILE);
    const QString dir = qEnvironmentVariable("NARRAVOX_SOURCE_DIR") + "/tests/library/object/";
    for (const char* example : {"readme_example.cpp", "readme_example.c"}) {
        const QString code = readFile(dir + example);
        // Needed because any README contains an empty string, so without it the check below would
        // pass on a file that was not read.
        ASSERT_FALSE(code.isEmpty()) << example;
        EXPECT_TRUE(readme.contains(code)) << example << " differs from the README's copy";
    }
}

TEST_F(ReadmeExample, BothExamplesRunAgainstTheRegisteredLibrary) {
    char name[] = "example";
    char* argv[] = {name, nullptr};
    EXPECT_EQ(readme_example_cpp_main(1, argv), 0);
    // Checked between the two runs, so the stored "150" is what the C++ example wrote.
    EXPECT_EQ(stored("VoiceSpeed"), QString("150"));
    EXPECT_EQ(readme_example_c_main(), 0);
}

// Rejects every dialog as it shows, from the event loop of its own exec().
class DialogCloser : public QObject {
public:
    DialogCloser() {
        nv::ui::ensureWidgetApplication(nullptr); // the one the loaded library will use too
        qApp->installEventFilter(this);
    }
    ~DialogCloser() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (auto* dialog = qobject_cast<QDialog*>(watched); dialog && dialog->isWindow())
                QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
        }
        return false;
    }
};

// The README names the members that are still to come; that list must be exactly the
// members that answer E_NOTIMPL when called.
TEST_F(ReadmeExample, TheReadmeListsExactlyTheMembersNotImplemented) {
    const QString readme = readFile(README_FILE);
    const QString marker = "Members still to come (they answer `E_NOTIMPL`, 0x80004001):";
    const qsizetype at = readme.indexOf(marker);
    ASSERT_GE(at, 0) << "the README has no list of members still to come";
    // Only the rest of the marker's line counts. Splitting at backticks puts names and separators
    // in turn: "`HideAgent`, `StopSpeaking`" gives "", "HideAgent", ", ", "StopSpeaking", "", and
    // only the two names start with a letter.
    const QString line = readme.mid(at + marker.size()).section('\n', 0, 0);
    QStringList listed;
    for (const QString& piece : line.split('`'))
        if (!piece.isEmpty() && piece[0].isLetter())
            listed << piece;

    store("Lang", "1000"); // no language dialog first
    store("AgentPath", "/nonexistent");
    store("SelAgentFile", "Nobody.acs"); // the show fails before anything would appear
    // Set before create() and removed after the calls, so later tests in the run do not inherit
    // the answers.
    qputenv("NARRAVOX_AUTO_ANSWER", "cancel,cancel,cancel,cancel");
    auto object = create();
    ASSERT_TRUE(object);
    BSTR none = nullptr;
    ClickButtons clicked{};
    VARIANT_BOOL no = VARIANT_FALSE;
    ClickButtons chosen{};
    // Each entry pairs a name as the README writes it with a call using throwaway arguments. The
    // lambdas capture the object and those arguments by reference, so all must outlive the loop
    // below.
    const std::pair<const char*, std::function<HRESULT()>> members[] = {
        {"ShowAgent", [&] { return object->ShowAgent(&none, &none); }},
        {"HideAgent", [&] { return object->HideAgent(); }},
        {"UnloadAgent", [&] { return object->UnloadAgent(); }},
        {"StopSpeaking", [&] { return object->StopSpeaking(); }},
        {"ReadOutEx",
         [&] {
             return object->ReadOutEx(&none, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
         }},
        {"ReadOut",
         [&] {
             return object->ReadOut(&none, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, nullptr);
         }},
        {"ShowLanguageDlg", [&] { return object->ShowLanguageDlg(&no, &no, &chosen); }},
        {"ShowAboutDlg", [&] { return object->ShowAboutDlg(); }},
        {"ShowOptionsDlg", [&] { return object->ShowOptionsDlg(&clicked); }},
    };
    // A member that opens a dialog gets it closed at once: only its answer counts here.
    DialogCloser closer;
    QStringList notImplemented;
    for (const auto& [name, call] : members)
        if (call() == E_NOTIMPL)
            notImplemented << name;
    qunsetenv("NARRAVOX_AUTO_ANSWER");
    // Sorting both makes the README's order irrelevant, and comparing the joined strings prints
    // both lists whole when they differ.
    listed.sort();
    notImplemented.sort();
    EXPECT_EQ(listed.join(' ').toStdString(), notImplemented.join(' ').toStdString());
}

} // namespace
} // namespace nv::test
