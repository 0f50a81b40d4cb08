#include "FakeAIBackends.h"

#include <qcoro/qcorotask.h>

QCoro::Task<Result<qint64, OnDeviceModelError>> FakeOnDeviceLanguageModel::tokenCount(QList<OnDeviceTranscriptEntry> entries)
{
    ++tokenCounts;
    if (counter)
        co_return counter(entries);
    qint64 bytes = 0;
    for (const OnDeviceTranscriptEntry &e : entries)
        bytes += e.text.toUtf8().size();
    co_return bytes / 3;
}

QCoro::Task<Result<QString, OnDeviceModelError>> FakeOnDeviceLanguageModel::respond(QList<OnDeviceTranscriptEntry> transcript,
                                                                                     QString input,
                                                                                     OnDeviceGenerationOptions options)
{
    calls.append(Call{transcript, input, options, false});
    if (answers.isEmpty())
        co_return Failure{OnDeviceModelError{OnDeviceModelError::Kind::other, QStringLiteral("no scripted answer")}};
    const Answer a = answers.takeFirst();
    if (a.error)
        co_return Failure{*a.error};
    co_return a.snapshots.value(a.snapshots.size() - 1);
}

QCoro::Task<Result<void, OnDeviceModelError>> FakeOnDeviceLanguageModel::streamResponse(
    QList<OnDeviceTranscriptEntry> transcript, QString input, OnDeviceGenerationOptions options,
    std::function<bool(const QString &)> onSnapshot)
{
    calls.append(Call{transcript, input, options, true});
    if (answers.isEmpty())
        co_return Failure{OnDeviceModelError{OnDeviceModelError::Kind::other, QStringLiteral("no scripted answer")}};
    const Answer a = answers.takeFirst();
    for (const QString &snapshot : a.snapshots)
        if (!onSnapshot(snapshot))
            co_return {};
    if (a.error)
        co_return Failure{*a.error};
    co_return {};
}

QCoro::Task<Result<void, AIError>> FakeLocalAIRuntime::load(InstalledAIModel model, AICancellationToken)
{
    loads.append(model);
    co_return {};
}

QCoro::Task<Result<QString, AIError>> FakeLocalAIRuntime::generate(AIRequest request)
{
    ++generateCalls;
    if (busyCalls > 0) {
        --busyCalls;
        co_return Failure{AIError::of(AIErrorCode::runtimeBusy)};
    }
    requests.append(request);
    if (onGenerate)
        onGenerate(request);
    if (request.onPartial)
        for (const QString &p : partials)
            request.onPartial(p);
    if (replies.isEmpty())
        co_return Failure{AIError::of(AIErrorCode::invalidResponse)};
    co_return replies.takeFirst();
}

bool FakeLocalAIModelSource::isRefreshing() const
{
    auto *self = const_cast<FakeLocalAIModelSource *>(this);
    if (refreshing) {
        ++self->refreshingLooks;
        if (refreshEndsAfterLooks >= 0 && refreshingLooks > refreshEndsAfterLooks) {
            self->refreshing = false;
            if (installedByRefresh)
                self->installed = installedByRefresh;
        }
    }
    return refreshing;
}

QCoro::Task<void> FakeLocalAIModelSource::refreshModels()
{
    ++refreshes;
    if (!refreshing && installedByRefresh)
        installed = installedByRefresh;
    co_return;
}

InstalledAIModel FakeLocalAIModelSource::model(const QString &id)
{
    InstalledAIModel m;
    m.manifest.id = id;
    m.manifest.version = QStringLiteral("1.0.0");
    m.manifest.displayName = QStringLiteral("Tindrel Mini (4-bit)");
    m.manifest.parameterCount = QStringLiteral("1.2B");
    m.directory = QStringLiteral("/nonexistent/Models/") + id;
    return m;
}

QCoro::Task<Result<std::optional<QString>>> MemorySecretStore::read(QString account)
{
    const auto it = items.constFind(account);
    co_return it == items.constEnd() ? std::optional<QString>() : std::optional<QString>(*it);
}

QCoro::Task<Result<void>> MemorySecretStore::write(QString account, QString secret)
{
    ++writes;
    if (failWrites)
        co_return Failure{QStringLiteral("the keyring refused the write")};
    items.insert(account, secret);
    co_return {};
}

QCoro::Task<Result<void>> MemorySecretStore::remove(QString account)
{
    items.remove(account);
    co_return {};
}

AITestBackends::AITestBackends(AISecretStore *secrets) : keychain(secrets ? secrets : &memorySecrets)
{
    defaults = std::make_unique<TypedDefaults>(folder.filePath(QStringLiteral("Tindrel.ini")));
    store = std::make_unique<AIBackendStore>(defaults.get(), &keychain, &engine);
    intelligence = std::make_unique<TindrelIntelligence>(store.get(), &client, &engine, &localModels, &runtime, &clock);
}

AIExternalAPIProfile AITestBackends::useRemote(const QString &baseURL, const QString &key, AIExternalAPIPreset preset,
                                               const QString &model)
{
    AIExternalAPIProfile profile;
    profile.id = QUuid::createUuid();
    profile.preset = preset;
    profile.name = QStringLiteral("Loopback");
    profile.baseURL = baseURL;
    profile.modelName = model;
    (void)QCoro::waitFor(store->upsert(profile, key.isEmpty() ? std::nullopt : std::optional(key)));
    store->select(AIActiveBackend::externalAPI(profile.id));
    return profile;
}
