#include "Intelligence/Local/MLXLocalAIRuntime.h"

#include "Intelligence/Local/LocalAIDeviceSupport.h"
#include "Intelligence/Local/LocalGenerationJob.h"
#include "Intelligence/Models/CompletionSignal.h"
#include "Intelligence/Models/LocalAIModelCatalog.h"
#include "Intelligence/Models/LocalAIStorage.h"
#include "LanguageModel/Error.h"
#include "LanguageModel/LanguageModelRuntime.h"
#include "Platform/Clock.h"
#include "Platform/MemoryPressureSource.h"
#include "Theme/TindrelBilingualText.h"

#include <QCoro/QCoroFuture>

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>

#include <chrono>

namespace {

constexpr int largestOutput = 512;
constexpr int largestHistory = 8;
constexpr qint64 largestTextBytes = 24'000;

AIError storageError(const AIModelError &error)
{
    if (error.isCancellation())
        return AIError::cancellation();
    if (error.kind() == AIModelError::Kind::local)
        return AIError::fromLocal(error.local());
    return AIError::of(AIErrorCode::verificationFailed, error.userText());
}

/** A load only verifies files already on disk: a storage object made for it never downloads. */
AIModelTransport noDownloads()
{
    AIModelTransport transport;
    transport.download = [](LocalAIModelFile, qint64, qint64, QString, std::shared_ptr<CancellationToken>) -> QCoro::Task<AIModelChunkResult> {
        co_return Failure{AIModelError(LocalAIError::Case::runtimeUnavailable)};
    };
    return transport;
}

lm::LanguageModelRuntime::Options runtimeOptions(int threads)
{
    lm::LanguageModelRuntime::Options options;
    options.threads = threads;
    options.decoder.maxChunk = LocalGenerationJob::promptStep;
    return options;
}

/** The idle unload runs on without anyone awaiting it. */
void ignoreEnd() {}

} // namespace

MLXLocalAIRuntime::MLXLocalAIRuntime(Clock *clock, MLXLiveTelemetry *telemetry, Options options, QObject *parent)
    : QObject(parent), m_clock(clock), m_telemetry(telemetry), m_options(options),
      m_runtime(std::make_unique<lm::LanguageModelRuntime>(runtimeOptions(options.threads))),
      m_loadEnded(std::make_unique<CompletionSignal>()), m_generationEnded(std::make_unique<CompletionSignal>())
{
}

MLXLocalAIRuntime::~MLXLocalAIRuntime()
{
    cancelIdleUnload();
    m_runtime->cancel();
    if (m_loader.joinable())
        m_loader.join();
    m_runtime->unload();
}

bool MLXLocalAIRuntime::isBusy() const
{
    return m_unloading || m_loadingID || m_generationID;
}

QCoro::Task<Result<void, AIError>> MLXLocalAIRuntime::load(InstalledAIModel model, AICancellationToken cancellation)
{
    if (isCancelled(cancellation))
        co_return Failure{AIError::cancellation()};
    if (isBusy())
        co_return Failure{AIError::of(AIErrorCode::runtimeBusy)};
    if (m_loadedModel == model && m_runtime->isLoaded()) {
        // A request starting at the idle deadline must find its model still there when it generates.
        scheduleIdleUnload();
        co_return {};
    }
    if (auto valid = model.manifest.validate(); !valid)
        co_return Failure{AIError::fromLocal(valid.error())};
    if (!LocalAIRuntimeFactory::supports(model.manifest))
        co_return Failure{AIError::of(AIErrorCode::runtimeUnavailable)};

    // The folder is "Models/<id>" under the AI root: the storage re-reads its manifest and re-hashes its files.
    {
        LocalAIStorage storage(QDir::cleanPath(model.directory + QStringLiteral("/../..")), noDownloads(),
                               std::shared_ptr<Clock>(m_clock, [](Clock *) {}));
        const auto installed = co_await storage.installed(model.manifest.id, cancellation);
        if (!installed)
            co_return Failure{storageError(installed.error())};
        if (!*installed || **installed != model)
            co_return Failure{AIError::of(AIErrorCode::modelNotInstalled)};
    }
    if (isBusy())
        co_return Failure{AIError::of(AIErrorCode::runtimeBusy)};
    if (isCancelled(cancellation))
        co_return Failure{AIError::cancellation()};
    if (model.manifest.containsSameArtifact(LocalAIModelCatalog::miniCPM5())
        || model.manifest.containsSameArtifact(LocalAIModelCatalog::previousMiniCPM5())) {
        // The catalogue's models are run with their own template file; without it nothing changes.
        QFile file(QDir(model.directory).filePath(QStringLiteral("chat_template.jinja")));
        if (!file.open(QIODevice::ReadOnly))
            co_return Failure{AIError::of(AIErrorCode::verificationFailed,
                                          TindrelBilingualText::pick(QStringLiteral("The chat template cannot be read: "),
                                                                     QString::fromUtf8("无法读取对话模板："))
                                              + file.errorString())};
    }

    cancelIdleUnload();
    ++m_idleEpoch;
    m_loadedModel.reset();
    m_runtime->wait();
    m_runtime->unload();
    m_state = {AIRuntimeState::Phase::loading, {}};
    const QUuid id = QUuid::createUuid();
    m_loadingID = id;
    observeMemoryPressure();
    const auto start = std::chrono::steady_clock::now();

    if (m_loader.joinable())
        m_loader.join();
    auto status = std::make_shared<lm::Status>();
    ++m_workInFlight;
    // The machine passed the memory check for the manifest's figure: the model may need that much
    // and no more (a config asking for more is refused before the runtime allocates anything).
    const quint64 gib = quint64(1) << 30;
    const quint64 declared = quint64(std::max<qint64>(model.manifest.minimumMemoryGB, 0));
    const std::size_t allowed = declared == 0 ? 0 : declared > (~quint64(0) / gib) ? ~std::size_t(0) : std::size_t(declared * gib);
    m_loader = std::thread([this, status, allowed, folder = QDir(model.directory).absolutePath().toStdString()] {
        *status = m_runtime->load(folder, allowed);
        QMetaObject::invokeMethod(this, [this] {
            workEnded();
            m_loadEnded->fire();
        }, Qt::QueuedConnection);
    });
    {
        QObject listening;
        if (cancellation)
            connect(cancellation.get(), &CancellationToken::cancelled, &listening, [this] { m_runtime->cancel(); });
        co_await m_loadEnded->wait();
    }

    const bool current = m_loadingID == id;
    if (status->ok() && !isCancelled(cancellation) && !m_unloading && current) {
        m_loadingID.reset();
        m_loadedModel = model;
        m_loadSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        m_state = {AIRuntimeState::Phase::ready, {}};
        scheduleIdleUnload();
        co_return {};
    }
    const bool cancelled = status->ok() || status->reason == lm::Status::Reason::Cancelled || isCancelled(cancellation);
    const AIError error = cancelled ? AIError::cancellation() : localRuntimeError(*status);
    if (current) {
        m_loadingID.reset();
        if (status->ok())
            m_runtime->unload();
        if (!m_unloading)
            m_state = cancelled ? AIRuntimeState{AIRuntimeState::Phase::unloaded, {}}
                                : AIRuntimeState{AIRuntimeState::Phase::failed, error.description()};
    }
    co_return Failure{error};
}

QCoro::Task<std::optional<QString>> MLXLocalAIRuntime::checkModelFolder(QString folder)
{
    auto check = [folder = QDir(folder).absolutePath().toStdString()]() -> std::optional<QString> {
        lm::LanguageModelRuntime probe(runtimeOptions(1));
        const lm::Status status = probe.load(folder);
        if (status.ok())
            return std::nullopt;
        return QString::fromStdString(status.error);
    };
    // Named, not a temporary inside the co_await: GCC 12 destroys such temporaries twice.
    QFuture<std::optional<QString>> checking = QtConcurrent::run(check);
    co_return co_await checking;
}

QCoro::Task<Result<LocalAIModelFolder, LocalAIError>> MLXLocalAIRuntime::inspectModelFolder(QString folder)
{
    auto inspect = [threads = m_options.threads,
                    folder = QDir(folder).absolutePath().toStdString()]() -> Result<LocalAIModelFolder, LocalAIError> {
        try {
            const lm::ModelFolderSummary summary = lm::LanguageModelRuntime(runtimeOptions(threads)).inspect(folder);
            LocalAIModelFolder found;
            found.name = QString::fromStdString(summary.name);
            found.family = QString::fromStdString(summary.plan.family);
            found.parameters = summary.plan.parameters;
            found.storedAs = QString::fromStdString(summary.plan.storedAs);
            found.quantizesAtLoad = summary.plan.quantizesAtLoad;
            found.memoryBytes = qint64(std::min<std::size_t>(summary.plan.peakBytes, std::size_t(1) << 62));
            for (const std::string &file : summary.files)
                found.files.append(QString::fromStdString(file));
            return found;
        } catch (const lm::MemoryError &) {
            // Said as a load past the machine's memory is: the byte counts mean nothing to a student.
            return Failure{LocalAIError(LocalAIError::Case::runtimeUnavailable)};
        } catch (const std::exception &error) {
            return Failure{LocalAIError::verificationFailed(QString::fromStdString(error.what()))};
        }
    };
    QFuture<Result<LocalAIModelFolder, LocalAIError>> inspecting = QtConcurrent::run(inspect);
    co_return co_await inspecting;
}

QCoro::Task<Result<QString, AIError>> MLXLocalAIRuntime::generate(AIRequest request)
{
    if (isBusy())
        co_return Failure{AIError::of(AIErrorCode::runtimeBusy)};
    if (!m_loadedModel || !m_runtime->isLoaded())
        co_return Failure{AIError::of(AIErrorCode::modelNotInstalled)};
    const LocalAIModelManifest &manifest = m_loadedModel->manifest;
    if ((request.expectedModelID && *request.expectedModelID != manifest.id)
        || (request.expectedModelVersion && *request.expectedModelVersion != manifest.version))
        co_return Failure{AIError::of(AIErrorCode::runtimeBusy)};
    if (request.maximumOutputTokens < 1 || request.maximumOutputTokens > largestOutput || request.input.isEmpty())
        co_return Failure{AIError::of(AIErrorCode::invalidRequest)};
    if (request.history.size() > largestHistory)
        co_return Failure{AIError::of(AIErrorCode::contextTooLong)};
    qint64 bytes = request.systemPrompt.toUtf8().size() + request.input.toUtf8().size();
    for (const AIChatMessage &message : request.history)
        bytes += message.text.toUtf8().size();
    if (bytes > largestTextBytes)
        co_return Failure{AIError::of(AIErrorCode::contextTooLong)};
    if (isCancelled(request.cancellation))
        co_return Failure{AIError::cancellation()};

    cancelIdleUnload();
    ++m_idleEpoch;
    m_state = {AIRuntimeState::Phase::running, {}};
    const QUuid id = QUuid::createUuid();
    m_generationID = id;
    // Conversational replies must not repeat themselves request after request: every generation draws a seed.
    const quint64 seed = m_options.seed ? *m_options.seed : QRandomGenerator::system()->generate64();
    const LocalGenerationJob job(request, *m_loadedModel, m_loadSeconds, seed, m_telemetry);
    auto result = std::make_shared<lm::GenerationResult>();
    // The previous generation's worker has reported its end; this waits for the thread to finish too.
    m_runtime->wait();
    const lm::Status started = m_runtime->generate(job.runtimeRequest([this, result](const lm::GenerationResult &end) {
        *result = end;
        QMetaObject::invokeMethod(this, [this] {
            workEnded();
            m_generationEnded->fire();
        }, Qt::QueuedConnection);
    }));
    if (started.ok()) {
        ++m_workInFlight;
        QObject listening;
        if (request.cancellation)
            connect(request.cancellation.get(), &CancellationToken::cancelled, &listening, [this] { m_runtime->cancel(); });
        co_await m_generationEnded->wait();
    }

    LocalGenerationJob::Outcome outcome{Failure{AIError::cancellation()}, std::nullopt};
    if (!started.ok())
        outcome.reply = Failure{localRuntimeError(started)};
    else if (!isCancelled(request.cancellation) && !m_unloading && m_generationID == id)
        outcome = job.finish(*result);
    if (outcome.reply) {
        m_generationID.reset();
        m_diagnostics = outcome.diagnostics;
        m_state = {AIRuntimeState::Phase::ready, {}};
        scheduleIdleUnload();
        co_return *outcome.reply;
    }
    if (request.onPartial && m_telemetry)
        m_telemetry->cancelChatGeneration();
    if (m_generationID == id) {
        m_generationID.reset();
        if (!m_unloading && m_loadedModel) {
            m_state = {AIRuntimeState::Phase::ready, {}};
            scheduleIdleUnload();
        }
    }
    co_return Failure{outcome.reply.error()};
}

QCoro::Task<> MLXLocalAIRuntime::unload()
{
    if (m_unloading) {
        CompletionSignal finished;
        m_unloadWaiters.push_back(&finished);
        co_await finished.wait();
        co_return;
    }
    m_unloading = true;
    cancelIdleUnload();
    m_runtime->cancel();
    if (m_workInFlight > 0) {
        CompletionSignal drained;
        m_drainWaiters.push_back(&drained);
        co_await drained.wait();
    }
    finishUnload();
}

QCoro::Task<> MLXLocalAIRuntime::handleMemoryPressure()
{
    if (isBusy())
        co_return;
    co_await unload();
}

void MLXLocalAIRuntime::observeMemoryPressure()
{
    if (m_observesPressure || !m_options.pressure)
        return;
    m_observesPressure = true;
    connect(m_options.pressure, &MemoryPressureSource::pressure, this, [this] { whenDone(handleMemoryPressure(), &ignoreEnd); });
    (void)m_options.pressure->start();
}

void MLXLocalAIRuntime::finishUnload()
{
    m_loadingID.reset();
    m_generationID.reset();
    m_loadedModel.reset();
    m_runtime->wait();
    m_runtime->unload();
    m_state = {AIRuntimeState::Phase::unloaded, {}};
    m_unloading = false;
    for (CompletionSignal *waiter : std::exchange(m_unloadWaiters, {}))
        waiter->fire();
}

void MLXLocalAIRuntime::workEnded()
{
    if (--m_workInFlight > 0)
        return;
    for (CompletionSignal *waiter : std::exchange(m_drainWaiters, {}))
        waiter->fire();
}

void MLXLocalAIRuntime::scheduleIdleUnload()
{
    cancelIdleUnload();
    const quint64 epoch = ++m_idleEpoch;
    m_idleTimer = m_clock->callAfter(m_options.idleSeconds, this, [this, epoch] {
        m_idleTimer = 0;
        // A load or generation that began since the timer was set owns the model now.
        if (epoch != m_idleEpoch || isBusy())
            return;
        whenDone(unload(), &ignoreEnd);
    });
}

void MLXLocalAIRuntime::cancelIdleUnload()
{
    if (m_idleTimer != 0)
        m_clock->cancel(std::exchange(m_idleTimer, 0));
}

#include "moc_MLXLocalAIRuntime.cpp"
