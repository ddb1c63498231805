/*
 * Keeps one German Qt translator, loaded on first need, and installs or removes it. g_installed
 * remembers the current state, so repeating a setting does nothing and a scope can put back the
 * setting it found.
 */
#include "ui/QtTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace nv::ui {

namespace {

// One translator for the process; installed at most once.
QTranslator* translator() {
    static QTranslator* german = nullptr;
    if (!german && QCoreApplication::instance()) {
        // Parented to the application, so it is deleted along with it. Nothing loads before an
        // application exists, and a failed load is tried again on the next call.
        german = new QTranslator(QCoreApplication::instance());
        if (!german->load(QStringLiteral("qtbase_de"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            delete german;
            german = nullptr;
        }
    }
    return german;
}

bool g_installed = false;

} // namespace

bool setQtTextsGerman(bool german) {
    if (german == g_installed)
        return true;
    QTranslator* texts = translator();
    // Without the translation, asking for English still succeeds, since nothing is installed.
    if (!texts)
        return !german;
    if (german)
        QCoreApplication::installTranslator(texts);
    else
        QCoreApplication::removeTranslator(texts);
    g_installed = german;
    return true;
}

bool qtTextsGerman() {
    return g_installed;
}

// Saves the state found at construction; the destructor puts back that state, not English.
QtTextsScope::QtTextsScope(bool german) : before_(g_installed) {
    setQtTextsGerman(german);
}

QtTextsScope::~QtTextsScope() {
    setQtTextsGerman(before_);
}

} // namespace nv::ui
