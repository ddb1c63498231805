// A host program that traces one act: run set-user-id by TraceTest, to show that the trace
// file named by the caller's environment is then left alone.
#include "diagnostics/Trace.h"

// Run set-user-id, the process cannot be inspected, so the leak checker of a sanitizer build
// (which reads no options there either) would fail it: it stays off.
extern "C" int __lsan_is_turned_off() {
    return 1;
}

int main() {
    nv::diagnostics::trace(QStringLiteral("probe"), {});
    return 0;
}
