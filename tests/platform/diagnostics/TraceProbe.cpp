// A host program that traces one act: run set-user-id by TraceTest, to show that the trace
// file named by the caller's environment is then left alone.
#include "diagnostics/Trace.h"

int main() {
    nv::diagnostics::trace(QStringLiteral("probe"), {});
    return 0;
}
