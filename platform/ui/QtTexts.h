#pragma once
// Qt's own texts (message box buttons, the file and font dialogs, a text box's context
// menu, key names such as "Strg+N") in the interface language. Only German needs a
// translation (qtbase_de.qm of Qt's translations); English is Qt's own. Widgets made on
// the application's thread only.

namespace nv::ui {

// Installs Qt's German translation, or removes it again. False when German was asked for
// and the translation is not installed (Qt's texts then stay English).
bool setQtTextsGerman(bool german);
bool qtTextsGerman();

// Qt's texts in German for as long as the library works in a host: the host's own
// setting comes back when the scope ends.
class QtTextsScope {
public:
    explicit QtTextsScope(bool german);
    ~QtTextsScope();
    QtTextsScope(const QtTextsScope&) = delete;
    QtTextsScope& operator=(const QtTextsScope&) = delete;

private:
    bool before_;
};

} // namespace nv::ui
