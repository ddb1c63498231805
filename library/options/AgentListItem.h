#pragma once
// One row of the Agent list: the character file's name as text, and, read from the file
// only when the view first asks for them, its own name and description as tooltip and its
// rest pose as picture.

#include "options/AgentPreview.h"

#include <QListWidgetItem>

#include <optional>

namespace nv::options {

class AgentListItem : public QListWidgetItem {
public:
    // key: the normalised file name ("Merlin.acs"); path: the file to read on demand.
    AgentListItem(const QString& key, const QString& path, QListWidget* list);

    QString key() const { return key_; }
    QVariant data(int role) const override;
    // Whether the file was read (for tests of the lazy reading).
    bool previewRead() const { return preview_.has_value(); }

    static constexpr int KeyRole = Qt::UserRole;

private:
    const AgentPreview& preview() const;

    QString key_;
    QString path_;
    mutable std::optional<AgentPreview> preview_;
};

} // namespace nv::options
