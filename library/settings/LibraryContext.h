#pragma once
// The library's state that exists once per thread using it (the component is
// apartment-threaded): the current language base, the results of the language and
// options dialogs and why the last call failed. Objects hold none of it. The read-out
// keeps its own (readout/ReadOutContext.h).

#include <QString>

#include <cstdint>

namespace nv::settings {

struct LibraryContext {
    std::int16_t languageBase = -1; // 1000 English, 2000 German, -1 none chosen
    int languageDialogResult = 0;   // ClickButtons value, 0 while the dialog is open
    int optionsResult = 0;
    // Why the last call that failed did so.
    QString errorDescription;

    // The calling thread's context, created on first use.
    static LibraryContext& current();
};

} // namespace nv::settings
