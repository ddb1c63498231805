#pragma once
// A window program started where no window can open (no display, or one that cannot be
// reached) is ended by Qt with an abort and a paragraph about platform plugins. Installed
// before the application object, this says why in the program's own words instead and
// ends with status 1.

namespace nv::cli {

// `program` must live as long as the process (a string literal).
void refuseWithoutDisplay(const char* program);

} // namespace nv::cli
