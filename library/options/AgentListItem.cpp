/*
 * A list row showing the file name minus its four-character extension, with icon and tooltip taken
 * from a preview that is read and cached on first request.
 */
#include "options/AgentListItem.h"

#include "settings/LibraryContext.h"

#include <QIcon>

namespace nv::options {

AgentListItem::AgentListItem(const QString& key, const QString& path, QListWidget* list)
    : QListWidgetItem(key.left(key.size() - 4), list), key_(key), path_(path) {}

const AgentPreview& AgentListItem::preview() const {
    if (!preview_) {
        // A languageBase of 2000 selects language 1031 for the character's texts; any other base
        // selects 1033.
        const int langId = settings::LibraryContext::current().languageBase == 2000 ? 1031 : 1033;
        preview_ = readAgentPreview(path_, 32, langId);
    }
    return *preview_;
}

QVariant AgentListItem::data(int role) const {
    switch (role) {
    case KeyRole:
        return key_;
    case Qt::DecorationRole:
        return QIcon(preview().picture);
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole: {
        const AgentPreview& p = preview();
        // No name from the file means no tooltip; the description is appended after " - " only
        // when it is present.
        if (p.name.isEmpty())
            return QVariant();
        return p.description.isEmpty() ? p.name : p.name + QStringLiteral(" - ") + p.description;
    }
    default:
        return QListWidgetItem::data(role);
    }
}

} // namespace nv::options
