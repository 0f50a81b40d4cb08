#include "Intelligence/Workspace/IntelligenceWorkspaceServices.h"

#include "Intelligence/Chat/AIInputImporter.h"
#include "Intelligence/Core/AIBackendStore.h"
#include "Intelligence/Core/TindrelIntelligence.h"
#include "Intelligence/Models/LocalAIModelManager.h"
#include "Intelligence/Planning/AIPlanningStateStore.h"
#include "Platform/OneLineText.h"

namespace {

// A failure may carry a remote service's own message: shown with no control or direction characters.
template <class T, class E>
Result<T, QString> described(Result<T, E> result)
{
    if (result)
        return std::move(result).value();
    return Failure{OneLineText::cleaned(result.error().description(), 2000)};
}

Result<QString, QString> describedImport(Result<QString, AIInputImportError> result)
{
    if (result)
        return std::move(result).value();
    return Failure{result.error().description};
}

} // namespace

IntelligenceWorkspaceServices::Operations IntelligenceWorkspaceServices::live(TindrelIntelligence *intelligence,
                                                                              AIPlanningStateStore *sessions)
{
    QPointer<TindrelIntelligence> ai(intelligence);
    Operations operations;
    operations.extractTasks = [ai](QString source, QStringList subjects, Date now, Calendar calendar,
                                   QSet<QString> titles, AICancellationToken token) -> Answer<QList<AIValidatedTask>> {
        if (!ai)
            co_return Failure{QString()};
        co_return described(co_await ai->extractTaskProposals(std::move(source), std::move(subjects), now,
                                                              std::move(calendar), std::move(titles), token));
    };
    operations.summarize = [ai](QString source, AICancellationToken token) -> Answer<QString> {
        if (!ai)
            co_return Failure{QString()};
        co_return described(co_await ai->summarize(std::move(source), token));
    };
    operations.readFile = [](QString path, AICancellationToken token) -> Answer<QString> {
        co_return describedImport(co_await AIInputImporter::read(std::move(path), token));
    };
    operations.readImage = [](QByteArray png, AICancellationToken token) -> Answer<QString> {
        co_return describedImport(co_await AIInputImporter::readImage(std::move(png), token));
    };
    operations.planningConstraint = [ai](QString request, AICancellationToken token) -> Answer<AIPlanningConstraint> {
        if (!ai)
            co_return Failure{QString()};
        co_return described(co_await ai->planningConstraint(std::move(request), token));
    };
    operations.createPlan = [ai](QList<AIPlanningTask> tasks, QList<AIAvailableInterval> availability,
                                 QList<AIStudySession> fixed, AIPlanningConstraint constraint, Date now,
                                 Calendar calendar, AICancellationToken token) -> Answer<AIPlanProposal> {
        if (!ai)
            co_return Failure{QString()};
        co_return described(co_await ai->createPlan(std::move(tasks), std::move(availability), std::move(fixed),
                                                    std::move(constraint), now, std::move(calendar), token));
    };
    operations.storedSessions = [sessions]() -> Result<QList<AIStudySession>, QString> {
        return described(sessions->sessions());
    };
    operations.applyPlan = [sessions](const AIPlanProposal &proposal, const QList<AIPlanningTask> &current,
                                      const Calendar &calendar, const QSet<QUuid> &existing) -> Result<void, QString> {
        Result<void, AIFailure> applied = sessions->apply(proposal, current, calendar, existing);
        if (!applied)
            return Failure{applied.error().description()};
        return {};
    };
    return operations;
}

IntelligenceWorkspaceServices::IntelligenceWorkspaceServices(Parts parts, QObject *parent)
    : QObject(parent), m_parts(std::move(parts))
{
    if (m_parts.backends) {
        connect(m_parts.backends, &AIBackendStore::activeBackendChanged, this, &IntelligenceWorkspaceServices::backendChanged);
        connect(m_parts.backends, &AIBackendStore::profilesChanged, this, &IntelligenceWorkspaceServices::backendChanged);
    }
    if (m_parts.models)
        connect(m_parts.models, &LocalAIModelManager::installedModelsChanged, this,
                &IntelligenceWorkspaceServices::backendChanged);
}

QString IntelligenceWorkspaceServices::remoteDestination() const
{
    return m_parts.backends ? m_parts.backends->remoteDestination().value_or(QString()) : QString();
}

QString IntelligenceWorkspaceServices::backendName() const
{
    if (!m_parts.backends)
        return tr("Not Set");
    return m_parts.backends->activeTitleParts(m_parts.models ? m_parts.models->modelForRequest(true) : std::nullopt).name;
}

bool IntelligenceWorkspaceServices::backendReady() const
{
    return m_parts.backends
        && m_parts.backends->activeTitleParts(m_parts.models ? m_parts.models->modelForRequest(true) : std::nullopt).isReady;
}

#include "moc_IntelligenceWorkspaceServices.cpp"
