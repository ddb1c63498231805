#include "ui/Pickers.h"

#include "ui/Trace.h"

#include <QByteArray>
#include <QFileDialog>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QtGlobal>

namespace nv::ui {

namespace {

struct PickList {
    QMutex mutex;
    QByteArray source;
    qsizetype next = 0;
};

PickList& pickList() {
    static PickList list;
    return list;
}

// std::nullopt: not automatic, show the picker. Otherwise the answer (empty = cancel).
std::optional<QString> takeAutoPick() {
    if (!qEnvironmentVariableIsSet("NARRAVOX_AUTO_PICK"))
        return std::nullopt;
    const QByteArray value = qgetenv("NARRAVOX_AUTO_PICK");
    PickList& list = pickList();
    QMutexLocker lock(&list.mutex);
    if (value != list.source) {
        list.source = value;
        list.next = 0;
    }
    const QStringList entries =
        QString::fromUtf8(value).split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (list.next >= entries.size())
        return QString();
    const QString entry = entries[list.next++].trimmed();
    return entry.compare(QLatin1String("cancel"), Qt::CaseInsensitive) == 0 ? QString() : entry;
}

template <typename ShowPicker>
std::optional<QString> pick(const char* kind, ShowPicker showPicker) {
    std::optional<QString> automatic = takeAutoPick();
    const QString chosen = automatic ? *automatic : showPicker();
    trace(QStringLiteral("pick"),
          {QLatin1String(kind), chosen.isEmpty() ? QStringLiteral("cancel") : chosen});
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}

} // namespace

std::optional<QString> pickFolder(QWidget* parent, const QString& title,
                                  const QString& startFolder) {
    return pick("folder", [&] {
        return QFileDialog::getExistingDirectory(parent, title, startFolder,
                                                 QFileDialog::ShowDirsOnly);
    });
}

std::optional<QString> pickOpenFile(QWidget* parent, const QString& title, const QString& folder,
                                    const QString& filter) {
    return pick("open",
                [&] { return QFileDialog::getOpenFileName(parent, title, folder, filter); });
}

std::optional<QString> pickSaveFile(QWidget* parent, const QString& title,
                                    const QString& proposedPath, const QString& filter) {
    return pick("save",
                [&] { return QFileDialog::getSaveFileName(parent, title, proposedPath, filter); });
}

void restartAutoPicks() {
    PickList& list = pickList();
    QMutexLocker lock(&list.mutex);
    list.next = 0;
}

} // namespace nv::ui
