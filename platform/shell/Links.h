#pragma once
// Opening web and mail links with the desktop's handler.

#include <QString>

namespace nv::shell {

// Traces the act ("link.open <url>") and hands the link to the desktop. False when no
// handler took it (always so without a desktop, e.g. on the offscreen platform, or in a
// process without a QGuiApplication).
bool OpenLink(const QString& url);

} // namespace nv::shell
