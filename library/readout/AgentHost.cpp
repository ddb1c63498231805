#include "readout/AgentHost.h"

#include "diagnostics/Log.h"
#include "diagnostics/Trace.h"
#include "readout/frmAgent.h"
#include "settings/LibraryContext.h"
#include "settings/Settings.h"
#include "settings/Texts.h"
#include "ui/HostLoopGuard.h"
#include "ui/MessageBox.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>

#include <algorithm>

namespace nv::readout {

using resources::TextId;

namespace {

// Stored character file names come from a platform whose file names ignore letter case
// ("Merlin.acs" for MERLIN.ACS); here the folder's entries decide. The entry of folder that
// name means: an exact match, else the first entry in sorted order that differs from name
// only in letter case, else name itself (so a missing file is reported under the name that
// was asked for).
QString matchFileNameCase(const QString& folder, const QString& name) {
    if (name.isEmpty() || name.contains(QLatin1Char('/')) ||
        QFileInfo::exists(folder + QLatin1Char('/') + name))
        return name;
    QStringList entries = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    std::sort(entries.begin(), entries.end()); // code-unit order, the same in every locale
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return name;
}

} // namespace

HRESULT agentFailure(HRESULT hr, const QString& description) {
    settings::LibraryContext::current().errorDescription = description;
    // The caller receives the reason; a warning too would say it twice in our programs.
    qCInfo(diagnostics::agent).noquote() << description;
    return hr;
}

agent::AgentCharacter* LoadedCharacter() {
    return frmAgent::instance().Agent.character(AgentCharacterId);
}

bool IsAgentLoaded() {
    agent::AgentCharacter* loaded = LoadedCharacter();
    return loaded && loaded->width() > 0;
}

void WaitForRequest(const agent::AgentRequestPtr& request) {
    if (!request || request->isFinished())
        return;
    const ui::HostLoopGuard keepHostRunning;
    QEventLoop loop;
    QObject::connect(request.get(), &agent::AgentRequest::finished, &loop, &QEventLoop::quit);
    loop.exec();
}

HRESULT ShowAgent(_Narravox& self, const QString& MyAgentPath, const QString& MyAgentFile) {
    UnloadAgent();

    QString folder = settings::Settings::text(settings::Setting::AgentPath);
    HRESULT hr = S_OK;
    if (folder.isEmpty() && MyAgentPath.isEmpty()) {
        ClickButtons clicked = Cancel;
        hr = self.ShowOptionsDlg(&clicked);
        if (FAILED(hr))
            return hr;
        if (clicked == Cancel)
            return S_OK;
        folder = settings::Settings::text(settings::Setting::AgentPath);
    } else if (!MyAgentPath.isEmpty()) {
        folder = MyAgentPath;
    }

    // The messages below speak the stored language.
    if (FAILED(hr = settings::refreshLanguageBase()))
        return hr;

    QString file = settings::Settings::text(settings::Setting::SelectedAgentFile);
    if (file.isEmpty() && MyAgentFile.isEmpty()) {
        ui::msgBox(settings::text(TextId::MissingPrefix) +
                       settings::text(TextId::MissingAgentFile) +
                       settings::text(TextId::MissingSuffix),
                   ui::vbCritical, QStringLiteral("Narravox"));
        return S_OK;
    }
    if (!MyAgentFile.isEmpty())
        file = MyAgentFile;

    const QString path = folder + QLatin1Char('/') + matchFileNameCase(folder, file);
    diagnostics::trace(QStringLiteral("agent.load"), {AgentCharacterId, path});
    frmAgent& host = frmAgent::instance();
    QString error;
    if (!host.Agent.load(AgentCharacterId, path, &error)) {
        // The platform's reason is English: a German message names the file alone (the
        // reason goes to the log).
        qCWarning(diagnostics::agent).noquote() << "narravox:" << error;
        const bool german = settings::LibraryContext::current().languageBase == 2000;
        const QString platformText =
            QStringLiteral("The character file \"%1\" cannot be loaded: ").arg(path);
        const QString reason =
            error.startsWith(platformText) ? error.mid(platformText.size()) : error;
        return agentFailure(E_FAIL, german ? settings::text(TextId::CharacterNotLoaded).arg(path) +
                                                 QLatin1Char('.')
                                           : settings::text(TextId::CharacterNotLoaded).arg(path) +
                                                 QStringLiteral(": ") + reason);
    }
    agent::AgentCharacter* loaded = host.Agent.character(AgentCharacterId);

    const QString caption = settings::text(TextId::StopCaption);
    diagnostics::trace(QStringLiteral("agent.command"), {QStringLiteral("Stop"), caption});
    loaded->addCommand({QStringLiteral("Stop"), caption});

    diagnostics::trace(QStringLiteral("agent.show"), {AgentCharacterId});
    const agent::AgentRequestPtr shown = loaded->show();
    WaitForRequest(shown);
    if (shown->status() == agent::RequestStatus::Failed)
        return agentFailure(E_FAIL, QStringLiteral("The character could not be shown."));
    return S_OK;
}

HRESULT HideAgent() {
    if (!IsAgentLoaded())
        return S_OK;
    diagnostics::trace(QStringLiteral("agent.hide"), {AgentCharacterId});
    WaitForRequest(LoadedCharacter()->hide());
    UnloadAgent();
    return S_OK;
}

void UnloadAgent() {
    if (!IsAgentLoaded())
        return;
    diagnostics::trace(QStringLiteral("agent.unload"), {AgentCharacterId});
    frmAgent::instance().Agent.unload(AgentCharacterId);
}

void StopSpeaking() {
    frmAgent::instance().StopRequests();
}

} // namespace nv::readout
