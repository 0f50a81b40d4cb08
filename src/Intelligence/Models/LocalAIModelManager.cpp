#include "Intelligence/Models/LocalAIModelManager.h"

#include "Intelligence/Models/CancellationToken.h"
#include "Intelligence/Models/CompletionSignal.h"
#include "Intelligence/Models/DownloadMeter.h"
#include "Intelligence/Models/DownloadMonitor.h"
#include "Intelligence/Models/LocalAIModelCatalog.h"
#include "Intelligence/Models/LocalAIModelHolder.h"
#include "Intelligence/Models/LocalAIStorage.h"
#include "Platform/TypedDefaults.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QPointer>

using namespace Qt::StringLiterals;

namespace {

// The defaults file keeps typed scalars only, so the id → version map and the resume list are
// stored as JSON texts; anything else under the keys reads as empty.
QJsonObject readObject(const TypedDefaults &defaults, const QString &key)
{
    return QJsonDocument::fromJson(defaults.text(key).valueOr({}).toUtf8()).object();
}

} // namespace

struct LocalAIModelManager::Operation
{
    std::shared_ptr<CancellationToken> cancellation = std::make_shared<CancellationToken>();
    CompletionSignal finished;
    bool done = false;
};

LocalAIModelManager::LocalAIModelManager(std::shared_ptr<LocalAIStorage> storage, std::shared_ptr<Clock> clock,
                                         LocalAIModelHolder *runtime, Options options, QObject *parent)
    : QObject(parent)
    , m_storage(std::move(storage))
    , m_clock(std::move(clock))
    , m_runtime(runtime)
    , m_options(std::move(options))
    , m_models(m_options.models)
{
}

LocalAIModelManager::~LocalAIModelManager()
{
    for (const auto &operation : std::as_const(m_operations))
        operation->cancellation->cancel();
}

QUrl LocalAIModelManager::builtInReleaseListURL()
{
    return QUrl(u"https://%1/repos/ovenbrisk/tindrel/releases?per_page=15"_s.arg(QStringLiteral(TINDREL_RELEASE_API_HOST)));
}

LocalAIModelManager::Options LocalAIModelManager::standardOptions(std::shared_ptr<TypedDefaults> defaults)
{
    return {LocalAIModelCatalog::models(), {LocalAIModelCatalog::previousMiniCPM5()}, std::move(defaults),
            builtInReleaseListURL(), {}};
}

std::optional<LocalAIModelState> LocalAIModelManager::state(const QString &id) const
{
    const auto found = m_states.constFind(id);
    return found == m_states.cend() ? std::nullopt : std::optional(*found);
}

void LocalAIModelManager::setState(const QString &id, const LocalAIModelState &state)
{
    const auto found = m_states.constFind(id);
    if (found != m_states.cend() && *found == state)
        return;
    m_states.insert(id, state);
    Q_EMIT statesChanged();
}

void LocalAIModelManager::setInstalled(const QString &id, const std::optional<InstalledAIModel> &model)
{
    if (model)
        m_installed.insert(id, *model);
    else if (!m_installed.remove(id))
        return;
    Q_EMIT installedModelsChanged();
}

void LocalAIModelManager::setError(const std::optional<QString> &message)
{
    if (m_errorMessage == message)
        return;
    m_errorMessage = message;
    Q_EMIT errorMessageChanged();
}

void LocalAIModelManager::setUsage(const AIStorageUsage &usage)
{
    if (m_usage == usage)
        return;
    m_usage = usage;
    Q_EMIT storageUsageChanged();
}

void LocalAIModelManager::refreshUsage()
{
    if (auto usage = m_storage->usage())
        setUsage(*usage);
}

const LocalAIModelManifest *LocalAIModelManager::catalogueModel(const QString &id) const
{
    for (const LocalAIModelManifest &model : m_models)
        if (model.id == id)
            return &model;
    return nullptr;
}

bool LocalAIModelManager::isImportedModel(const QString &id) const
{
    return std::any_of(m_imported.begin(), m_imported.end(), [&](const auto &m) { return m.id == id; });
}

void LocalAIModelManager::setImported(QList<LocalAIModelManifest> imported)
{
    if (imported == m_imported)
        return;
    for (const LocalAIModelManifest &old : std::as_const(m_imported)) {
        if (std::none_of(imported.begin(), imported.end(), [&](const auto &m) { return m.id == old.id; })) {
            setInstalled(old.id, std::nullopt);
            if (m_states.remove(old.id))
                Q_EMIT statesChanged();
        }
    }
    m_imported = std::move(imported);
    m_models = m_options.models + m_imported;
    Q_EMIT modelsChanged();
}

std::optional<InstalledAIModel> LocalAIModelManager::modelForRequest(bool) const
{
    if (m_preferences.automaticSelection) {
        for (const LocalAIModelManifest &model : m_models)
            if (m_installed.contains(model.id))
                return m_installed.value(model.id);
        return std::nullopt;
    }
    if (m_preferences.selectedModelID && m_installed.contains(*m_preferences.selectedModelID))
        return m_installed.value(*m_preferences.selectedModelID);
    return std::nullopt;
}

QList<LocalAIModelManifest> LocalAIModelManager::variants(const LocalAIModelManifest &model) const
{
    QList<LocalAIModelManifest> list{model};
    for (const LocalAIModelManifest &alternative : m_options.alternatives)
        if (alternative.id == model.id && alternative.version != model.version)
            list.append(alternative);
    return list;
}

LocalAIModelManifest LocalAIModelManager::target(const LocalAIModelManifest &model) const
{
    if (m_targets.contains(model.id))
        return m_targets.value(model.id);
    if (m_options.downloadDefaults) {
        const QJsonValue version = readObject(*m_options.downloadDefaults, targetVersionsKey).value(model.id);
        if (version.isString())
            for (const LocalAIModelManifest &variant : variants(model))
                if (variant.version == version.toString())
                    return variant;
    }
    return model;
}

LocalAIModelState LocalAIModelManager::idleState(const LocalAIModelManifest &model) const
{
    const auto installed = m_installed.constFind(model.id);
    if (installed == m_installed.cend())
        return LocalAIModelState::of(LocalAIModelState::Kind::notInstalled);
    return LocalAIModelState::of(model.isNewer(installed->manifest) ? LocalAIModelState::Kind::updateAvailable
                                                                    : LocalAIModelState::Kind::installed);
}

void LocalAIModelManager::remember(const std::optional<LocalAIModelManifest> &manifest, const QString &id, bool persist)
{
    if (manifest)
        m_targets.insert(id, *manifest);
    else
        m_targets.remove(id);
    Q_EMIT downloadTargetsChanged();
    if (!persist || !m_options.downloadDefaults)
        return;
    QJsonObject versions;
    const QJsonObject stored = readObject(*m_options.downloadDefaults, targetVersionsKey);
    // A stored map holding anything but texts is replaced whole.
    if (std::all_of(stored.begin(), stored.end(), [](const auto &v) { return v.isString(); }))
        versions = stored;
    if (manifest)
        versions.insert(id, manifest->version);
    else
        versions.remove(id);
    m_options.downloadDefaults->setText(targetVersionsKey, QString::fromUtf8(QJsonDocument(versions).toJson(QJsonDocument::Compact)));
}

bool LocalAIModelManager::accepts(const InstalledAIModel &installed, const LocalAIModelManifest &model) const
{
    const QList<LocalAIModelManifest> list = variants(model);
    if (list.size() < 2 && model.id != LocalAIModelCatalog::miniCPM5().id && !model.isLocalImport())
        return true;
    return std::any_of(list.begin(), list.end(), [&](const auto &v) { return installed.manifest.containsSameArtifact(v); });
}

bool LocalAIModelManager::hasRemoteNewerModel(const std::optional<LocalAIModelManifest> &installed) const
{
    if (!m_latestRemoteRevision)
        return false;
    const qint64 a = installed ? installed->revisionNumber().value_or(0) : 0;
    const qint64 b = LocalAIModelCatalog::miniCPM5().revisionNumber().value_or(0);
    return *m_latestRemoteRevision > std::max(a, b);
}

QCoro::Task<> LocalAIModelManager::refreshModels()
{
    if (m_refreshing || m_removing || !m_operations.isEmpty())
        co_return;
    QPointer<LocalAIModelManager> self(this);
    m_refreshing = true;
    Q_EMIT activityChanged();
    auto finish = [this](const std::optional<QString> &error) {
        if (error)
            setError(error);
        m_refreshing = false;
        Q_EMIT activityChanged();
    };
    auto preferences = m_storage->preferences();
    if (!preferences) {
        finish(preferences.error().userText());
        co_return;
    }
    if (!(m_preferences == *preferences)) {
        m_preferences = *preferences;
        Q_EMIT preferencesChanged();
    }
    const QList<LocalAIModelManifest> models = m_options.models;
    for (const LocalAIModelManifest &model : models) {
        auto reading = m_storage->installed(model.id);
        auto installed = co_await reading;
        if (!self)
            co_return;
        std::optional<AIModelError> failure;
        if (!installed)
            failure = installed.error();
        else if (installed->has_value() && !accepts(**installed, model))
            failure = AIModelError(LocalAIError::Case::invalidManifest);
        if (!failure) {
            setInstalled(model.id, *installed);
            const LocalAIModelManifest wanted = target(model);
            auto partial = wanted.isLocalImport() ? AIModelResult<bool>(false) : m_storage->hasPartial(wanted);
            if (!partial) {
                failure = partial.error();
            } else if (*partial) {
                remember(wanted, model.id, true);
                setState(model.id, LocalAIModelState::of(LocalAIModelState::Kind::paused));
            } else {
                setState(model.id, idleState(model));
            }
        }
        if (failure) {
            setInstalled(model.id, std::nullopt);
            setState(model.id, LocalAIModelState::failed(failure->userText()));
        }
    }
    // Folders imported as models of their own: every one under Models that the catalogue does not name.
    auto ids = m_storage->installedIDs();
    if (!ids) {
        finish(ids.error().userText());
        co_return;
    }
    QList<LocalAIModelManifest> imported;
    for (const QString &id : std::as_const(*ids)) {
        if (std::any_of(models.begin(), models.end(), [&](const auto &m) { return m.id == id; }))
            continue;
        auto stored = m_storage->storedManifest(id);
        if (!stored || !stored->isLocalImport())
            continue;
        auto reading = m_storage->installed(id);
        auto installed = co_await reading;
        if (!self)
            co_return;
        imported.append(stored.value());
        if (installed && installed->has_value()) {
            setInstalled(id, *installed);
            setState(id, LocalAIModelState::of(LocalAIModelState::Kind::installed));
        } else {
            // Changed since its import: it stays listed, to be deleted or imported again.
            setInstalled(id, std::nullopt);
            setState(id, LocalAIModelState::failed(installed ? AIModelError(LocalAIError::Case::modelNotInstalled).userText()
                                                             : installed.error().userText()));
        }
    }
    // Imports still copying are not on the disk yet.
    for (const LocalAIModelManifest &running : std::as_const(m_imported))
        if (m_operations.contains(running.id) && std::none_of(imported.begin(), imported.end(), [&](const auto &m) { return m.id == running.id; }))
            imported.append(running);
    setImported(imported);
    if (!m_preferences.selectedModelID || !m_installed.contains(*m_preferences.selectedModelID)) {
        const std::optional<QString> only = m_installed.size() == 1 ? std::optional(m_installed.cbegin()->manifest.id) : std::nullopt;
        if (only != m_preferences.selectedModelID) {
            m_preferences.selectedModelID = only;
            Q_EMIT preferencesChanged();
            if (auto saved = m_storage->savePreferences(m_preferences); !saved) {
                finish(saved.error().userText());
                co_return;
            }
        }
    }
    auto usage = m_storage->usage();
    if (!usage) {
        finish(usage.error().userText());
        co_return;
    }
    setUsage(*usage);
    finish(std::nullopt);
}

QCoro::Task<> LocalAIModelManager::restoreDownloads()
{
    auto refreshing = refreshModels();
    co_await refreshing;
    retryInterruptedDownloads();
}

QStringList LocalAIModelManager::resumeList() const
{
    if (!m_options.downloadDefaults)
        return {};
    QStringList ids;
    for (const QJsonValue &value : QJsonDocument::fromJson(m_options.downloadDefaults->text(resumeKey).valueOr({}).toUtf8()).array())
        if (value.isString())
            ids.append(value.toString());
    return ids;
}

void LocalAIModelManager::trackDownload(const QString &id, bool resume)
{
    if (!m_options.downloadDefaults)
        return;
    QStringList ids = resumeList();
    ids.removeAll(id);
    if (resume)
        ids.append(id);
    ids.removeDuplicates();
    ids.sort();
    m_options.downloadDefaults->setText(resumeKey, QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(ids)).toJson(QJsonDocument::Compact)));
}

void LocalAIModelManager::download(const LocalAIModelManifest &manifest)
{
    // A build without the catalogue's digests has nothing to verify a download against.
    if (manifest.isLocalImport() || manifest.hasUnsetDigests())
        return;
    startInstallation(manifest, std::nullopt);
}

void LocalAIModelManager::importModel(const LocalAIModelManifest &manifest, const QString &folder)
{
    startInstallation(manifest, folder);
}

void LocalAIModelManager::importFolder(const QString &folder, const std::optional<LocalAIModelManifest> &catalogue)
{
    if (m_refreshing || m_removing || m_inspecting)
        return;
    const auto holds = [&](const LocalAIModelManifest &manifest) {
        return std::all_of(manifest.files.begin(), manifest.files.end(), [&](const LocalAIModelFile &file) {
            const QFileInfo info(QDir(folder).filePath(file.path));
            return info.isFile() && !info.isSymLink() && info.size() == file.size;
        });
    };
    if (catalogue && !catalogue->isLocalImport() && holds(*catalogue)) {
        importModel(*catalogue, folder);
        return;
    }
    whenDone(runFolderImport(folder), [] {});
}

QString LocalAIModelManager::freeImportID(const QString &name) const
{
    QString slug;
    for (const QChar c : name.toLower()) {
        const bool safe = (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'.' || c == u'_';
        if (safe)
            slug += c;
        else if (!slug.endsWith(u'-'))
            slug += u'-';
    }
    while (slug.startsWith(u'-') || slug.startsWith(u'.'))
        slug.remove(0, 1);
    slug.replace(u".."_s, u"."_s);
    slug = slug.left(60);
    while (slug.endsWith(u'-') || slug.endsWith(u'.'))
        slug.chop(1);
    const QString base = u"local-"_s + (slug.isEmpty() ? u"model"_s : slug);
    const QStringList onDisk = m_storage->installedIDs().valueOr({});
    QString id = base;
    for (int n = 2; catalogueModel(id) || onDisk.contains(id) || m_operations.contains(id); ++n)
        id = base + u'-' + QString::number(n);
    return id;
}

LocalAIModelManifest LocalAIModelManager::manifestForFolder(const QString &folder, const LocalAIModelFolder &found,
                                                             const QString &id)
{
    const auto rounded = [](double value, const char *unit) {
        QString text = QString::number(value, 'f', value < 10 ? 1 : 0);
        if (text.endsWith(u".0"_s))
            text.chop(2);
        return text + QLatin1String(unit);
    };
    const double p = double(found.parameters);
    LocalAIModelManifest manifest;
    manifest.id = id;
    const QString folderName = QFileInfo(QDir::cleanPath(folder)).fileName();
    manifest.displayName = folderName.isEmpty() ? found.name : folderName;
    if (manifest.displayName.isEmpty())
        manifest.displayName = id;
    manifest.version = u"1"_s;
    manifest.parameterCount = p >= 1e9 ? rounded(p / 1e9, "B") : p >= 1e6 ? rounded(p / 1e6, "M") : rounded(p / 1e3, "K");
    manifest.quantization = found.quantizesAtLoad ? found.storedAs + u", 6-bit at load"_s : found.storedAs;
    // The figure the runtime holds the load to, and the machine must have: whole GiB, at least one.
    const qint64 gib = qint64(1) << 30;
    manifest.minimumMemoryGB = std::max<qint64>(1, (found.memoryBytes + gib - 1) / gib);
    manifest.recommendedMemoryGB = manifest.minimumMemoryGB;
    for (const QString &name : found.files)
        manifest.files.append({name, std::nullopt, QFileInfo(QDir(folder).filePath(name)).size(), QString(64, u'0'), std::nullopt});
    manifest.sourceURL = QUrl::fromLocalFile(QDir::cleanPath(folder));
    return manifest;
}

QCoro::Task<> LocalAIModelManager::runFolderImport(QString folder)
{
    QPointer<LocalAIModelManager> self(this);
    setError(std::nullopt);
    m_inspecting = true;
    Q_EMIT activityChanged();
    Result<LocalAIModelFolder, LocalAIError> found = Failure{LocalAIError::verificationFailed(u"no local runtime is available"_s)};
    if (m_runtime) {
        auto inspecting = m_runtime->inspectModelFolder(folder);
        found = co_await inspecting;
    }
    if (!self)
        co_return;
    m_inspecting = false;
    Q_EMIT activityChanged();
    if (!found) {
        setError(AIModelError(found.error()).userText());
        co_return;
    }
    const QString name = QFileInfo(QDir::cleanPath(folder)).fileName();
    const LocalAIModelManifest manifest = manifestForFolder(folder, *found, freeImportID(name.isEmpty() ? found->name : name));
    if (auto valid = manifest.validate(); !valid) {
        setError(AIModelError(valid.error()).userText());
        co_return;
    }
    setImported(m_imported + QList<LocalAIModelManifest>{manifest});
    startInstallation(manifest, folder);
    if (!m_operations.contains(manifest.id)) {
        QList<LocalAIModelManifest> imported = m_imported;
        imported.removeIf([&](const auto &m) { return m.id == manifest.id; });
        setImported(imported);
    }
}

void LocalAIModelManager::startInstallation(const LocalAIModelManifest &manifest, const std::optional<QString> &folder)
{
    const LocalAIModelManifest *model = catalogueModel(manifest.id);
    if (!model)
        return;
    const QList<LocalAIModelManifest> list = variants(*model);
    if (!list.contains(manifest))
        return;
    const QString id = manifest.id;
    if (m_operations.contains(id) || m_stopping.contains(id) || m_refreshing || m_removing)
        return;
    setError(std::nullopt);
    const bool isDownload = !folder;
    trackDownload(id, isDownload);
    remember(manifest, id, isDownload);
    auto operation = std::make_shared<Operation>();
    m_operations.insert(id, operation);
    Q_EMIT activityChanged();
    if (isDownload)
        setState(id, LocalAIModelState::downloading(0, manifest.downloadSize()));
    else
        setState(id, LocalAIModelState::of(LocalAIModelState::Kind::verifying));
    whenDone(runInstallation(manifest, folder, operation), [] {});
}

QCoro::Task<> LocalAIModelManager::unloadRuntime()
{
    if (m_runtime) {
        auto unloading = m_runtime->unload();
        co_await unloading;
    }
}

QCoro::Task<> LocalAIModelManager::runInstallation(LocalAIModelManifest manifest, std::optional<QString> folder,
                                                   std::shared_ptr<Operation> operation)
{
    QPointer<LocalAIModelManager> self(this);
    const QString id = manifest.id;
    const bool isDownload = !folder;
    const LocalAIModelManifest model = *catalogueModel(id);
    const LocalAIDownloadPolicy policy = m_options.downloadDefaults ? LocalAIDownloadPolicy::configured(*m_options.downloadDefaults)
                                                                    : LocalAIDownloadPolicy{};
    std::shared_ptr<DownloadMeter> meter;
    DownloadMonitor *monitor = nullptr;
    if (isDownload) {
        meter = std::make_shared<DownloadMeter>();
        meter->setLimit(policy.connections);
        meter->setProgress(0, manifest.downloadSize());
        monitor = m_monitors.value(id);
        if (!monitor) {
            monitor = new DownloadMonitor(m_clock, this);
            m_monitors.insert(id, monitor);
        }
        Q_EMIT downloadMonitorsChanged();
        monitor->start(meter);
    }
    LocalAIStorage::BeforeCommit beforeCommit = [self]() -> QCoro::Task<AIModelStatus> {
        if (self) {
            auto unloading = self->unloadRuntime();
            co_await unloading;
        }
        co_return {};
    };
    LocalAIStorage::Progress progress = [self, id](qint64 completed, qint64 total, bool verifying) {
        if (!self || self->m_stopping.contains(id))
            return;
        self->setState(id, verifying ? LocalAIModelState::of(LocalAIModelState::Kind::verifying)
                                     : LocalAIModelState::downloading(completed, total));
    };
    // An imported copy must load: the runtime's own loader reads its config, tokenizer and weights.
    LocalAIStorage::CheckFolder checkFolder = [self](QString copy) -> QCoro::Task<AIModelStatus> {
        if (!self || !self->m_runtime)
            co_return {};
        auto checking = self->m_runtime->checkModelFolder(copy);
        const std::optional<QString> problem = co_await checking;
        if (problem)
            co_return Failure{AIModelError(LocalAIError::verificationFailed(*problem))};
        co_return {};
    };
    std::shared_ptr<LocalAIStorage> storage = m_storage;
    auto work = isDownload ? storage->install(manifest, policy, meter, beforeCommit, progress, operation->cancellation)
                           : storage->importModel(manifest, *folder, beforeCommit, progress, operation->cancellation,
                                                  checkFolder);
    auto result = co_await work;
    if (!self) {
        // Commands still waiting for this operation resume, see the manager gone and end.
        operation->done = true;
        operation->finished.fire();
        co_return;
    }
    std::optional<AIModelError> failure;
    const bool ownFolder = isImportedModel(id);
    if (result && ownFolder) {
        QList<LocalAIModelManifest> imported = m_imported;
        for (LocalAIModelManifest &entry : imported)
            if (entry.id == id)
                entry = result->manifest;
        setImported(imported);
    }
    if (result) {
        trackDownload(id, false);
        remember(std::nullopt, id, true);
        setInstalled(id, *result);
        setState(id, idleState(model));
        if (!m_preferences.selectedModelID) {
            m_preferences.selectedModelID = id;
            Q_EMIT preferencesChanged();
            // The model is installed whatever happens to the preferences: it stays idle, with the error shown.
            if (auto saved = m_storage->savePreferences(m_preferences); !saved)
                setError(saved.error().userText());
        }
    } else {
        failure = result.error();
    }
    if (failure) {
        if (operation->cancellation->isCancelled() || failure->isCancellation()) {
            setState(id, isDownload ? LocalAIModelState::of(LocalAIModelState::Kind::paused) : idleState(model));
        } else {
            if (!(isDownload && LocalAIStorage::isRetryable(*failure)))
                trackDownload(id, false);
            setState(id, LocalAIModelState::failed(failure->userText()));
        }
    }
    if (failure && ownFolder && !m_installed.contains(id)) {
        // A folder that did not become a model leaves no row behind: the error line says why.
        QList<LocalAIModelManifest> imported = m_imported;
        imported.removeIf([&](const auto &m) { return m.id == id; });
        setImported(imported);
        if (!operation->cancellation->isCancelled() && !failure->isCancellation())
            setError(failure->userText());
    }
    if (monitor && meter)
        monitor->finish(meter);
    m_operations.remove(id);
    Q_EMIT activityChanged();
    refreshUsage();
    operation->done = true;
    operation->finished.fire();
}

QCoro::Task<> LocalAIModelManager::stop(QString id)
{
    // The wake-up belongs to the operation, which this frame keeps; the manager may be gone by then.
    QPointer<LocalAIModelManager> self(this);
    ++m_stopping[id];
    if (auto operation = m_operations.value(id)) {
        operation->cancellation->cancel();
        while (!operation->done)
            co_await operation->finished.wait();
    }
    if (!self)
        co_return;
    if (--m_stopping[id] <= 0)
        m_stopping.remove(id);
}

void LocalAIModelManager::retryInterruptedDownloads()
{
    if (m_refreshing)
        return;
    const QStringList ids = resumeList();
    for (const LocalAIModelManifest &model : m_options.models) {
        if (!ids.contains(model.id))
            continue;
        const LocalAIModelManifest wanted = target(model);
        const auto installed = m_installed.constFind(model.id);
        if (installed != m_installed.cend() && installed->manifest.containsSameArtifact(wanted)) {
            trackDownload(model.id, false);
            remember(std::nullopt, model.id, true);
            continue;
        }
        download(wanted);
    }
}

QCoro::Task<> LocalAIModelManager::pauseDownload(QString id)
{
    trackDownload(id, false);
    auto stopping = stop(id);
    co_await stopping;
    // Nothing of the manager is used after the wait.
}

void LocalAIModelManager::resumeDownload(const QString &id)
{
    if (const LocalAIModelManifest *model = catalogueModel(id))
        download(target(*model));
}

QCoro::Task<> LocalAIModelManager::cancelDownload(QString id)
{
    if (m_refreshing || m_removing)
        co_return;
    const LocalAIModelManifest *found = catalogueModel(id);
    if (!found)
        co_return;
    const LocalAIModelManifest model = *found;
    QPointer<LocalAIModelManager> self(this);
    m_removing = true;
    Q_EMIT activityChanged();
    const LocalAIModelManifest wanted = target(model);
    trackDownload(id, false);
    auto stopping = stop(id);
    co_await stopping;
    if (!self)
        co_return;
    if (auto removed = m_storage->removePartial(wanted); !removed) {
        setError(removed.error().userText());
    } else {
        remember(std::nullopt, id, true);
        setState(id, idleState(model));
        if (auto usage = m_storage->usage())
            setUsage(*usage);
        else
            setError(usage.error().userText());
    }
    m_removing = false;
    Q_EMIT activityChanged();
}

QCoro::Task<> LocalAIModelManager::deleteModel(QString id)
{
    const LocalAIModelManifest *found = catalogueModel(id);
    if (!found || m_removing || m_refreshing)
        co_return;
    const LocalAIModelManifest model = *found;
    QPointer<LocalAIModelManager> self(this);
    m_removing = true;
    Q_EMIT activityChanged();
    trackDownload(id, false);
    auto stopping = stop(id);
    co_await stopping;
    if (!self)
        co_return;
    auto unloading = unloadRuntime();
    co_await unloading;
    if (!self)
        co_return;
    auto steps = [&]() -> AIModelStatus {
        if (auto removed = m_storage->deleteModel(id); !removed)
            return removed;
        for (const LocalAIModelManifest &variant : variants(model))
            if (auto removed = m_storage->removePartial(variant); !removed)
                return removed;
        remember(std::nullopt, id, true);
        setInstalled(id, std::nullopt);
        setState(id, LocalAIModelState::of(LocalAIModelState::Kind::notInstalled));
        if (isImportedModel(id)) {
            QList<LocalAIModelManifest> imported = m_imported;
            imported.removeIf([&](const auto &m) { return m.id == id; });
            setImported(imported);
        }
        if (m_preferences.selectedModelID == id) {
            m_preferences.selectedModelID.reset();
            Q_EMIT preferencesChanged();
        }
        if (auto saved = m_storage->savePreferences(m_preferences); !saved)
            return saved;
        auto usage = m_storage->usage();
        if (!usage)
            return Failure{usage.error()};
        setUsage(*usage);
        return {};
    };
    if (auto done = steps(); !done)
        setError(done.error().userText());
    m_removing = false;
    Q_EMIT activityChanged();
}

QCoro::Task<> LocalAIModelManager::clearCache()
{
    if (m_removing || m_refreshing)
        co_return;
    QPointer<LocalAIModelManager> self(this);
    m_removing = true;
    Q_EMIT activityChanged();
    if (m_options.downloadDefaults)
        m_options.downloadDefaults->remove(resumeKey);
    for (const QString &id : m_operations.keys()) {
        auto stopping = stop(id);
        co_await stopping;
        if (!self)
            co_return;
    }
    auto unloading = unloadRuntime();
    co_await unloading;
    if (!self)
        co_return;
    if (auto cleared = m_storage->clearCache(); !cleared) {
        setError(cleared.error().userText());
    } else if (auto usage = m_storage->usage()) {
        setUsage(*usage);
    } else {
        setError(usage.error().userText());
    }
    for (const LocalAIModelManifest &model : m_options.models) {
        remember(std::nullopt, model.id, true);
        setState(model.id, idleState(model));
    }
    m_removing = false;
    Q_EMIT activityChanged();
}

#include "moc_LocalAIModelManager.cpp"
