/*
 * Builds the save-as-audio file dialog and the name and format rules around it. chooseAudioFile
 * first clamps the caller's filter index. It then proposes a file name with that format's
 * extension and hands showDialog to pickSaveFileWith. The dialog keeps its default suffix in step
 * with the selected filter and writes the chosen filter back through the same pointer.
 * audioFormatOf later settles which format a chosen path is written in.
 */
#include "AudioFileDialog.h"

#include "ConsoleTexts.h"
#include "DialogFilter.h"

#include "ui/Pickers.h"

#include <QFileDialog>
#include <QFileInfo>

#include <algorithm>

namespace nv::console {
namespace {

QString formatName(int format) {
    // Any index outside the five formats takes the nearest end: -1 gives "wav" and 7 gives "mp3".
    return QString::fromLatin1(kAudioFormats[size_t(std::clamp(format, 0, 4))]);
}

// The dialog itself; "" when cancelled.
QString showDialog(QWidget* parent, const QString& proposal, int* filter) {
    QFileDialog dialog(parent, text(TextSaveAudioTitle));
    dialog.setObjectName(QStringLiteral("dlgSaveAudio"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Splitting on ";;" gives one filter per format in kAudioFormats order, so a filter's position
    // is also its format's index.
    const QStringList filters = pickerFilter(text(TextSaveAudioFilter)).split(QStringLiteral(";;"));
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.value(*filter));
    dialog.setDefaultSuffix(formatName(*filter));
    // A name typed without an extension then gets the extension of whichever filter is selected
    // when the dialog is accepted.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog, &filters](const QString& chosen) {
                         if (const qsizetype index = filters.indexOf(chosen); index >= 0)
                             dialog.setDefaultSuffix(formatName(int(index)));
                     });
    dialog.selectFile(proposal);
    // On cancel `*filter` keeps the value it came in with.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    *filter = std::max(0, int(filters.indexOf(dialog.selectedNameFilter())));
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString proposedAudioName(const QString& documentName, int format) {
    const QFileInfo document(documentName);
    const QString name = document.completeBaseName() + QLatin1Char('.') + formatName(format);
    // "/docs/a.b.txt" with format 1 gives "/docs/a.b.flac", while a bare "Unnamed" gives just
    // "Unnamed.wav".
    return documentName.contains(QLatin1Char('/')) ? document.dir().filePath(name) : name;
}

QString audioFormatOf(const QString& path, int filter) {
    // The comparison is case-insensitive, so "Song.MP3" is written as mp3; "notes.txt" falls back
    // to the filter's format.
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const char* format : kAudioFormats)
        if (suffix == QLatin1String(format))
            return suffix;
    return formatName(filter);
}

std::optional<QString> chooseAudioFile(QWidget* parent, const QString& documentName, int* filter) {
    *filter = std::clamp(*filter, 0, int(kAudioFormats.size()) - 1);
    const QString proposal = proposedAudioName(documentName, *filter);
    return nv::ui::pickSaveFileWith([&] { return showDialog(parent, proposal, filter); });
}

} // namespace nv::console
