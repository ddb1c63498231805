#pragma once
// Who makes the component and where to reach them, as the about dialog shows it. The one
// place these addresses and the notice live.

#include <QString>

namespace nv::resources {

inline const QString ProductHomepage = QStringLiteral("https://www.tessaline.example/narravox/");
inline const QString MakerHomepage = QStringLiteral("https://www.tessaline.example/");
// The maker's address as the dialog writes it.
inline const QString MakerWebText = QStringLiteral("www.tessaline.example");
inline const QString ContactMail = QStringLiteral("narravox@tessaline.example");
inline const QString CopyrightNotice = QStringLiteral("Copyright \u00a9 2026 Tessaline");

} // namespace nv::resources
