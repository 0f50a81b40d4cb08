#include "Intelligence/Settings/IntelligenceSettingsModel.h"

#include "Intelligence/Core/AIAPIKeychain.h"
#include "Intelligence/Core/AIBackendStore.h"
#include "Intelligence/Core/OpenAICompatibleClient.h"
#include "Intelligence/Models/CompletionSignal.h"
#include "Intelligence/Models/DownloadMonitor.h"
#include "Intelligence/Models/DownloadProxyResolver.h"
#include "Intelligence/Models/LocalAIModelCatalog.h"
#include "Intelligence/Models/LocalAIModelManager.h"
#include "Intelligence/Priority/AIPriorityMode.h"
#include "Intelligence/Research/AIWebSearchSettings.h"
#include "Intelligence/Settings/IntelligenceModelControls.h"
#include "Platform/TypedDefaults.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QDir>
#include <QtCore/QFutureWatcher>
#include <QtCore/QLocale>
#include <QtCore/QTimer>

#include <utility>

#include <QCoro/QCoroFuture>

namespace {

const QStringList &webSearchNames()
{
    static const QStringList names{AIWebSearchSettings::googleAPIKey, AIWebSearchSettings::googleCX,
                                   AIWebSearchSettings::tavilyAPIKey, AIWebSearchSettings::braveAPIKey};
    return names;
}

QString controlLineName(IntelligenceModelControls::Line line)
{
    using Line = IntelligenceModelControls::Line;
    switch (line) {
    case Line::checking: return QStringLiteral("checking");
    case Line::notInstalled: return QStringLiteral("notInstalled");
    case Line::downloading: return QStringLiteral("downloading");
    case Line::paused: return QStringLiteral("paused");
    case Line::verifying: return QStringLiteral("verifying");
    case Line::inUse: return QStringLiteral("inUse");
    case Line::install: return QStringLiteral("install");
    case Line::failed: return QStringLiteral("failed");
    }
    return {};
}

QString versionLabel(QString name)
{
    return name.remove(QStringLiteral("Tindrel Mini (")).remove(u')');
}

} // namespace

IntelligenceSettingsModel::IntelligenceSettingsModel(QObject *parent) : QObject(parent) {}

void IntelligenceSettingsModel::setServices(IntelligenceSettingsServices *services)
{
    if (m_services == services)
        return;
    m_services = services;
    connectParts();
    loadKeys();
    Q_EMIT changed();
}

void IntelligenceSettingsModel::connectParts()
{
    for (const QMetaObject::Connection &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    if (!m_services)
        return;
    const auto &parts = m_services->parts();
    auto relay = [this](auto *sender, auto signal) { m_connections.append(connect(sender, signal, this, &IntelligenceSettingsModel::changed)); };
    if (LocalAIModelManager *m = parts.models) {
        relay(m, &LocalAIModelManager::statesChanged);
        relay(m, &LocalAIModelManager::installedModelsChanged);
        relay(m, &LocalAIModelManager::downloadMonitorsChanged);
        relay(m, &LocalAIModelManager::downloadTargetsChanged);
        relay(m, &LocalAIModelManager::storageUsageChanged);
        relay(m, &LocalAIModelManager::errorMessageChanged);
        relay(m, &LocalAIModelManager::activityChanged);
        relay(m, &LocalAIModelManager::updateCheckChanged);
        relay(m, &LocalAIModelManager::modelsChanged);
    }
    if (AIBackendStore *b = parts.backends) {
        relay(b, &AIBackendStore::activeBackendChanged);
        relay(b, &AIBackendStore::profilesChanged);
        relay(b, &AIBackendStore::appleAvailabilityChanged);
    }
    if (AIPriorityModeSetting *mode = parts.priorityMode)
        relay(mode, &AIPriorityModeSetting::changed);
}

void IntelligenceSettingsModel::loadKeys()
{
    if (!m_services || !m_services->parts().keychain)
        return;
    const auto &parts = m_services->parts();
    for (int i = 0; i < webSearchNames().size(); ++i) {
        QPointer<IntelligenceSettingsModel> self(this);
        whenDone(AIWebSearchSettings::webSearchKey(webSearchNames()[i], parts.defaults.get(), parts.keychain),
                 [self, i](const std::optional<QString> &value) {
                     if (!self || !value || !self->m_keys[i].isEmpty())
                         return;
                     self->m_keys[i] = *value;
                     Q_EMIT self->keysChanged();
                 });
    }
}

void IntelligenceSettingsModel::storeKey(int index, const QString &value)
{
    if (m_keys[index] == value)
        return;
    // The field keeps what was typed; the keyring gets it trimmed, and a blank one removes the item.
    m_keys[index] = value;
    Q_EMIT keysChanged();
    if (m_services && m_services->parts().keychain)
        whenDone(m_services->parts().keychain->save(value, webSearchNames()[index]), [](const Result<void> &) {});
}

QString IntelligenceSettingsModel::priorityMode() const
{
    const AIPriorityModeSetting *mode = m_services ? m_services->parts().priorityMode : nullptr;
    return AIPriorityModeSetting::rawValue(mode ? mode->mode() : AIPriorityMode::automatic);
}

void IntelligenceSettingsModel::setPriorityMode(const QString &mode)
{
    if (AIPriorityModeSetting *setting = m_services ? m_services->parts().priorityMode : nullptr)
        setting->setMode(mode == u"manual" ? AIPriorityMode::manual : AIPriorityMode::automatic);
    Q_EMIT changed();
}

QString IntelligenceSettingsModel::appleTitle() const
{
    return AppleFoundationModelEngine::displayName();
}

QString IntelligenceSettingsModel::appleSubtitle() const
{
    if (!m_services || !m_services->parts().onDevice || !m_services->parts().backends)
        return {};
    return m_services->parts().onDevice->availabilityDescription(m_services->parts().backends->appleAvailability());
}

bool IntelligenceSettingsModel::appleReady() const
{
    AIBackendStore *b = m_services ? m_services->parts().backends : nullptr;
    return b && b->appleAvailability() == AppleFoundationAvailability::available;
}

// A back-end shows as active only while it can answer: chosen but unavailable is not active.
bool IntelligenceSettingsModel::appleActive() const
{
    AIBackendStore *b = m_services ? m_services->parts().backends : nullptr;
    return b && b->activeBackend().kind == AIActiveBackend::Kind::appleSiriLocal && appleReady();
}

bool IntelligenceSettingsModel::localReady() const
{
    LocalAIModelManager *m = m_services ? m_services->parts().models : nullptr;
    return m && m->modelForRequest().has_value();
}

bool IntelligenceSettingsModel::localActive() const
{
    AIBackendStore *b = m_services ? m_services->parts().backends : nullptr;
    return b && b->activeBackend().kind == AIActiveBackend::Kind::localMLX && localReady();
}

QString IntelligenceSettingsModel::localStatus() const
{
    if (localReady())
        return {};
    return tr("No local model is installed yet: download one below or import a folder holding it.");
}

QUrl IntelligenceSettingsModel::homeFolder()
{
    return QUrl::fromLocalFile(QDir::homePath());
}

void IntelligenceSettingsModel::useApple()
{
    AIBackendStore *b = m_services ? m_services->parts().backends : nullptr;
    if (b && appleReady())
        b->select(AIActiveBackend::appleSiriLocal());
}

void IntelligenceSettingsModel::useLocal()
{
    AIBackendStore *b = m_services ? m_services->parts().backends : nullptr;
    if (b && localReady())
        b->select(AIActiveBackend::localMLX());
}

QVariantList IntelligenceSettingsModel::profiles() const
{
    QVariantList rows;
    AIBackendStore *b = m_services ? m_services->parts().backends : nullptr;
    if (!b)
        return rows;
    for (const AIExternalAPIProfile &p : b->profiles()) {
        const QString result = m_testResults.value(p.id);
        rows.append(QVariantMap{{QStringLiteral("id"), p.id.toString(QUuid::WithoutBraces)},
                                {QStringLiteral("name"), p.name},
                                {QStringLiteral("badge"), AIExternalAPIPresets::modelTitle(p.preset, p.requestModelID())},
                                {QStringLiteral("baseURL"), p.baseURL},
                                {QStringLiteral("active"), b->activeBackend() == AIActiveBackend::externalAPI(p.id)},
                                {QStringLiteral("testing"), m_testingProfileID == p.id},
                                {QStringLiteral("result"), result},
                                {QStringLiteral("resultOK"), result.startsWith(u'\u2713')}});
    }
    return rows;
}

void IntelligenceSettingsModel::useProfile(const QString &id)
{
    if (AIBackendStore *b = m_services ? m_services->parts().backends : nullptr)
        b->select(AIActiveBackend::externalAPI(QUuid(id)));
}

void IntelligenceSettingsModel::deleteProfile(const QString &id)
{
    if (AIBackendStore *b = m_services ? m_services->parts().backends : nullptr)
        whenDone(b->remove(QUuid(id)), [] {});
}

QString IntelligenceSettingsModel::storedKey(const QString &id) const
{
    AIBackendStore *b = m_services ? m_services->parts().backends : nullptr;
    return b ? b->apiKey(QUuid(id)).value_or(QString()) : QString();
}

void IntelligenceSettingsModel::testProfile(const QString &id)
{
    AIBackendStore *b = m_services ? m_services->parts().backends : nullptr;
    const OpenAICompatibleClient *remote = m_services ? m_services->parts().remote : nullptr;
    if (!b || !remote)
        return;
    const QUuid uuid(id);
    const auto found = std::find_if(b->profiles().cbegin(), b->profiles().cend(), [&](const auto &p) { return p.id == uuid; });
    if (found == b->profiles().cend())
        return;
    m_testingProfileID = uuid;
    m_testResults.remove(uuid);
    Q_EMIT changed();
    QPointer<IntelligenceSettingsModel> self(this);
    whenDone(remote->testConnection(*found, b->apiKey(uuid)), [self, uuid](const Result<QString, AIError> &result) {
        if (!self)
            return;
        self->m_testingProfileID.reset();
        self->m_testResults.insert(uuid, result ? QStringLiteral("\u2713 %1 (%2)").arg(tr("Connected"), *result)
                                                : QStringLiteral("\u2717 ") + result.error().description());
        Q_EMIT self->changed();
    });
}

const LocalAIModelManifest *IntelligenceSettingsModel::primary(const QString &id) const
{
    LocalAIModelManager *m = m_services ? m_services->parts().models : nullptr;
    if (!m)
        return nullptr;
    for (const LocalAIModelManifest &model : m->models())
        if (model.id == id)
            return &model;
    return nullptr;
}

bool IntelligenceSettingsModel::isLocked(const QString &id) const
{
    LocalAIModelManager *m = m_services->parts().models;
    const std::optional<LocalAIModelState> state = m->state(id);
    using Kind = LocalAIModelState::Kind;
    return state && (state->kind == Kind::downloading || state->kind == Kind::verifying || state->kind == Kind::paused);
}

LocalAIModelManifest IntelligenceSettingsModel::shownManifest(const LocalAIModelManifest &primary) const
{
    LocalAIModelManager *m = m_services ? m_services->parts().models : nullptr;
    if (!m)
        return primary;
    if (isLocked(primary.id))
        return m->downloadTargets().value(primary.id, primary);
    const auto chosen = m_selectedVersions.constFind(primary.id);
    if (chosen == m_selectedVersions.cend())
        return primary;
    for (const LocalAIModelManifest &variant : m->variants(primary))
        if (variant.version == *chosen)
            return variant;
    return primary;
}

QString IntelligenceSettingsModel::formatted(qint64 bytes)
{
    return QLocale().formattedDataSize(bytes, bytes < 1000 ? 0 : 1, QLocale::DataSizeSIFormat);
}

QVariantMap IntelligenceSettingsModel::modelRow(const LocalAIModelManifest &primary) const
{
    LocalAIModelManager *m = m_services->parts().models;
    const LocalAIModelManifest shown = shownManifest(primary);
    const std::optional<LocalAIModelState> state = m->state(primary.id);
    const std::optional<InstalledAIModel> installed = m->installedModels().contains(primary.id)
                                                          ? std::optional(m->installedModels().value(primary.id))
                                                          : std::nullopt;
    IntelligenceModelControls c = IntelligenceModelControls::of(
        {shown, state, installed, m->isRefreshing(), m->downloadTargets().contains(primary.id)});
    // Without the catalogue's digests nothing downloaded could be verified: no download is offered,
    // and the student's own copy can still be imported from the menu.
    const bool cannotDownload = !shown.isLocalImport() && shown.hasUnsetDigests();
    if (cannotDownload)
        c.showsInstallButton = false;
    // A folder imported as a model of its own that no longer verifies can still be deleted.
    if (m->isImportedModel(primary.id) && state && state->kind == LocalAIModelState::Kind::failed)
        c.showsDelete = true;

    QVariantList versions;
    for (const LocalAIModelManifest &variant : m->variants(primary))
        versions.append(QVariantMap{{QStringLiteral("version"), variant.version}, {QStringLiteral("label"), versionLabel(variant.displayName)}});

    QString note;
    const QString inUseName = installed ? installed->manifest.displayName : QString();
    using Note = IntelligenceModelControls::Note;
    switch (c.note) {
    case Note::newer: note = tr("New version available (in use: %1)").arg(inUseName); break;
    case Note::older: note = tr("Older version (in use: %1)").arg(inUseName); break;
    case Note::inUse: note = tr("In use: %1").arg(inUseName); break;
    case Note::none: break;
    }
    using Install = IntelligenceModelControls::Install;
    QString installTitle;
    switch (c.install) {
    case Install::update: installTitle = tr("Update Model"); break;
    case Install::switchToOlder: installTitle = tr("Switch to Older Version"); break;
    case Install::download: installTitle = tr("Download"); break;
    case Install::replace: installTitle = tr("Replace Model"); break;
    }
    const qint64 completed = state && state->kind == LocalAIModelState::Kind::downloading ? state->completed : 0;
    const qint64 total = state && state->kind == LocalAIModelState::Kind::downloading ? state->total : 0;
    const DownloadMonitor *monitor = m->downloadMonitor(primary.id);
    // Until the first bytes are saved the download is still reaching its server.
    const bool connecting = c.line == IntelligenceModelControls::Line::downloading && completed == 0;
    return QVariantMap{
        {QStringLiteral("id"), primary.id},
        {QStringLiteral("title"), shown.displayName},
        {QStringLiteral("details"), tr("%1 · %2 · %3").arg(shown.parameterCount, shown.quantization, formatted(shown.downloadSize()))},
        {QStringLiteral("note"), note},
        {QStringLiteral("noteIsNewer"), c.note == Note::newer},
        {QStringLiteral("line"), controlLineName(c.line)},
        {QStringLiteral("showsInstallButton"), c.showsInstallButton},
        {QStringLiteral("showsMenu"), c.showsMenu},
        {QStringLiteral("installTitle"), installTitle},
        {QStringLiteral("installSymbol"), c.install == Install::switchToOlder ? QStringLiteral("arrow.counterclockwise.circle")
                                                                             : QStringLiteral("arrow.down.circle")},
        {QStringLiteral("showsCancel"), c.showsCancel},
        {QStringLiteral("showsDelete"), c.showsDelete},
        {QStringLiteral("failure"), state && state->kind == LocalAIModelState::Kind::failed ? state->message : QString()},
        {QStringLiteral("completed"), double(completed)},
        {QStringLiteral("total"), double(total)},
        {QStringLiteral("progressText"), connecting ? tr("Connecting to the download server…")
                                                    : tr("%1 / %2").arg(formatted(completed), formatted(total))},
        {QStringLiteral("connecting"), connecting},
        {QStringLiteral("unavailableNote"),
         cannotDownload ? tr("This build cannot download this model: it was built without the model files' digests. "
                             "Use \u201cImport Folder\u2026\u201d in the \u22ef menu with your own copy instead.")
                        : QString()},
        {QStringLiteral("actionSlots"), c.showsInstallButton || c.showsMenu || c.showsCancel},
        {QStringLiteral("showsRate"), monitor && (monitor->running() || !monitor->samples().isEmpty())},
        {QStringLiteral("versions"), versions.size() >= 2 ? versions : QVariantList()},
        {QStringLiteral("selectedVersion"), shown.version},
        {QStringLiteral("versionLocked"), isLocked(primary.id) || m->isRemoving() || m->isRefreshing()},
        {QStringLiteral("disabled"), m->isRemoving() || m->isRefreshing()},
    };
}

QVariantList IntelligenceSettingsModel::models() const
{
    QVariantList rows;
    LocalAIModelManager *m = m_services ? m_services->parts().models : nullptr;
    if (!m)
        return rows;
    for (const LocalAIModelManifest &model : m->models())
        rows.append(modelRow(model));
    return rows;
}

void IntelligenceSettingsModel::chooseVersion(const QString &modelID, const QString &version)
{
    m_selectedVersions.insert(modelID, version);
    Q_EMIT changed();
}

void IntelligenceSettingsModel::install(const QString &modelID)
{
    const LocalAIModelManifest *p = primary(modelID);
    if (!p)
        return;
    const LocalAIModelManifest shown = shownManifest(*p);
    if (m_services->parts().models->installedModels().contains(modelID))
        setConfirmation(Confirmation{ConfirmationKind::replace, shown});
    else
        m_services->parts().models->download(shown);
}

void IntelligenceSettingsModel::pause(const QString &modelID)
{
    if (primary(modelID))
        whenDone(m_services->parts().models->pauseDownload(modelID), [] {});
}

void IntelligenceSettingsModel::resume(const QString &modelID)
{
    if (primary(modelID))
        m_services->parts().models->resumeDownload(modelID);
}

void IntelligenceSettingsModel::requestCancel(const QString &modelID)
{
    if (const LocalAIModelManifest *p = primary(modelID))
        setConfirmation(Confirmation{ConfirmationKind::cancel, shownManifest(*p)});
}

void IntelligenceSettingsModel::cancelVerifying(const QString &modelID)
{
    const LocalAIModelManifest *p = primary(modelID);
    if (!p)
        return;
    const DownloadMonitor *monitor = m_services->parts().models->downloadMonitor(modelID);
    if (monitor && monitor->running())
        setConfirmation(Confirmation{ConfirmationKind::cancel, shownManifest(*p)});
    else
        whenDone(m_services->parts().models->cancelDownload(modelID), [] {});
}

void IntelligenceSettingsModel::requestDelete(const QString &modelID)
{
    if (const LocalAIModelManifest *p = primary(modelID))
        setConfirmation(Confirmation{ConfirmationKind::remove, shownManifest(*p)});
}

void IntelligenceSettingsModel::beginImport(const QString &modelID)
{
    const LocalAIModelManifest *p = primary(modelID);
    if (!p)
        return;
    m_importing = shownManifest(*p);
    Q_EMIT importRequested();
}

void IntelligenceSettingsModel::importChosen(const QUrl &folder)
{
    if (!m_importing)
        return;
    const LocalAIModelManifest manifest = *std::exchange(m_importing, std::nullopt);
    m_importError.reset();
    // A folder of the catalogue's own files becomes that model; any other the runtime can run, a model of its own.
    m_services->parts().models->importFolder(folder.toLocalFile(), manifest);
    Q_EMIT changed();
}

void IntelligenceSettingsModel::importFailed(const QString &message)
{
    if (!m_importing)
        return;
    m_importing.reset();
    // An empty message is the student closing the picker: nothing to report.
    if (!message.isEmpty())
        m_importError = message;
    Q_EMIT changed();
}

void IntelligenceSettingsModel::setConfirmation(std::optional<Confirmation> confirmation)
{
    m_confirmation = std::move(confirmation);
    Q_EMIT confirmationChanged();
}

QString IntelligenceSettingsModel::confirmationTitle() const
{
    if (!m_confirmation)
        return {};
    switch (m_confirmation->kind) {
    case ConfirmationKind::remove: return tr("Delete AI Model?");
    case ConfirmationKind::cancel: return tr("Cancel the model download?");
    case ConfirmationKind::replace: return tr("Replace the installed model?");
    }
    return {};
}

QString IntelligenceSettingsModel::confirmationMessage() const
{
    if (!m_confirmation)
        return {};
    const LocalAIModelManifest &manifest = m_confirmation->manifest;
    switch (m_confirmation->kind) {
    case ConfirmationKind::remove: return manifest.displayName + u'\n' + tr("Only model files will be removed.");
    case ConfirmationKind::cancel:
        return tr("The downloaded files for this transfer will be removed. Any installed model will stay available.");
    case ConfirmationKind::replace:
        return manifest.displayName + QStringLiteral(" · ") + formatted(manifest.downloadSize()) + u'\n'
               + tr("The current model stays available until the new one has been downloaded and verified.");
    }
    return {};
}

QString IntelligenceSettingsModel::confirmationButton() const
{
    if (!m_confirmation)
        return {};
    switch (m_confirmation->kind) {
    case ConfirmationKind::remove: return tr("Delete Model");
    case ConfirmationKind::cancel: return tr("Cancel Download");
    case ConfirmationKind::replace: return tr("Download and Replace");
    }
    return {};
}

bool IntelligenceSettingsModel::confirmationDestructive() const
{
    return m_confirmation && m_confirmation->kind != ConfirmationKind::replace;
}

void IntelligenceSettingsModel::confirm()
{
    if (!m_confirmation || !m_services || !m_services->parts().models)
        return;
    const Confirmation pending = *std::exchange(m_confirmation, std::nullopt);
    Q_EMIT confirmationChanged();
    LocalAIModelManager *m = m_services->parts().models;
    switch (pending.kind) {
    case ConfirmationKind::remove: whenDone(m->deleteModel(pending.manifest.id), [] {}); break;
    case ConfirmationKind::cancel: whenDone(m->cancelDownload(pending.manifest.id), [] {}); break;
    case ConfirmationKind::replace: m->download(pending.manifest); break;
    }
}

void IntelligenceSettingsModel::dismissConfirmation()
{
    if (m_confirmation)
        setConfirmation(std::nullopt);
}

QString IntelligenceSettingsModel::routeText() const
{
    if (!m_proxySummary)
        return {};
    return *m_proxySummary == u"direct" ? tr("Direct") : *m_proxySummary;
}

QString IntelligenceSettingsModel::processingPlace() const
{
    const AIBackendStore *store = m_services ? m_services->parts().backends : nullptr;
    if (const std::optional<QString> destination = store ? store->remoteDestination() : std::nullopt)
        return tr("Sent to %1").arg(*destination);
    return tr("On This Computer");
}

QString IntelligenceSettingsModel::newerModelNotice() const
{
    LocalAIModelManager *m = m_services ? m_services->parts().models : nullptr;
    if (!m || !m->latestRemoteRevision())
        return {};
    const QString id = LocalAIModelCatalog::miniCPM5().id;
    const std::optional<LocalAIModelManifest> installed = m->installedModels().contains(id)
                                                              ? std::optional(m->installedModels().value(id).manifest)
                                                              : std::nullopt;
    if (!m->hasRemoteNewerModel(installed))
        return {};
    return tr("A newer model (v%1) is published. Update Tindrel to download it.").arg(*m->latestRemoteRevision());
}

QString IntelligenceSettingsModel::cacheText() const
{
    LocalAIModelManager *m = m_services ? m_services->parts().models : nullptr;
    return m && m->storageUsage().cache >= 1 ? formatted(m->storageUsage().cache) : QString();
}

bool IntelligenceSettingsModel::canClearCache() const
{
    LocalAIModelManager *m = m_services ? m_services->parts().models : nullptr;
    if (!m || m->isRemoving() || m->isRefreshing())
        return false;
    return std::none_of(m->states().cbegin(), m->states().cend(), [](const LocalAIModelState &s) { return s.isBusy(); });
}

void IntelligenceSettingsModel::clearCache()
{
    if (canClearCache())
        whenDone(m_services->parts().models->clearCache(), [] {});
}

QString IntelligenceSettingsModel::errorMessage() const
{
    LocalAIModelManager *m = m_services ? m_services->parts().models : nullptr;
    if (m && m->errorMessage())
        return *m->errorMessage();
    return m_importError.value_or(QString());
}

void IntelligenceSettingsModel::setActivityModelID(const QString &id)
{
    if (m_activityModelID == id)
        return;
    m_activityModelID = id;
    Q_EMIT changed();
}

DownloadMonitor *IntelligenceSettingsModel::monitor(const QString &modelID) const
{
    LocalAIModelManager *m = m_services ? m_services->parts().models : nullptr;
    return m ? m->downloadMonitor(modelID) : nullptr;
}

void IntelligenceSettingsModel::setOnScreen(bool onScreen)
{
    if (m_onScreen == onScreen)
        return;
    m_onScreen = onScreen;
    // A new showing, or leaving the screen: the steps of the one before stop at their next await.
    const quint64 showing = ++m_showing;
    Q_EMIT onScreenChanged();
    if (!onScreen)
        return;
    // A stack of tabs shows all its pages for a moment while it is built; only a page still on
    // screen once the event loop turns runs its steps.
    QTimer::singleShot(0, this, [this, showing] {
        if (isShowing(showing))
            startShowing(showing);
    });
}

void IntelligenceSettingsModel::startShowing(quint64 showing)
{
    if (!m_services)
        return;
    m_appearing = true;
    whenDone(appearSteps(showing), [] {});
}

QCoro::Task<> IntelligenceSettingsModel::appearSteps(quint64 showing)
{
    QPointer<IntelligenceSettingsModel> self(this);
    const IntelligenceSettingsServices::Parts parts = m_services->parts();
    const QPointer<LocalAIModelManager> models(parts.models);
    const auto stillShowing = [&self, showing] { return self && self->isShowing(showing); };
    const auto stop = [&self, showing] {
        if (self && self->m_showing == showing)
            self->m_appearing = false;
    };

    if (parts.backends)
        parts.backends->refreshAppleAvailability();
    if (models) {
        QCoro::Task<> refreshing = models->refreshModels();
        co_await std::move(refreshing);
        if (!stillShowing())
            co_return stop();
    }
    if (parts.defaults) {
        // The route decision reads the system settings and may probe local ports: off the main
        // thread, on a settings object of the worker's own over the same file, since one
        // QSettings is not to be used from two threads. The future is named first: GCC 12
        // destroys a lambda temporary of a co_await operand twice.
        const auto decide = [file = parts.defaults->filePath(), surroundings = parts.proxySurroundings] {
            const TypedDefaults own(file);
            return DownloadProxyResolver::resolve(own, surroundings).summary;
        };
        QFuture<QString> deciding = QtConcurrent::run(decide);
        const QString decided = co_await deciding;
        if (!stillShowing())
            co_return stop();
        m_proxySummary = decided;
        Q_EMIT changed();
    }
    if (models) {
        QCoro::Task<> checking = models->checkForModelUpdates();
        co_await std::move(checking);
        if (!stillShowing())
            co_return stop();
    }
    stop();
    Q_EMIT appeared();
}

#include "moc_IntelligenceSettingsModel.cpp"
