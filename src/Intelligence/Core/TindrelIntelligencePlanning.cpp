// The facade's planning, priority and extraction operations over the rule engines.
#include "Intelligence/Core/TindrelIntelligence.h"

#include "Intelligence/Extraction/AITaskValidator.h"
#include "Intelligence/Planning/AIPlanningEngine.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QPointer>

#include <qcoro/qcorofuture.h>

QCoro::Task<Result<AIPlanProposal, AIError>> TindrelIntelligence::createPlan(QList<AIPlanningTask> tasks,
                                                                             QList<AIAvailableInterval> availability,
                                                                             QList<AIStudySession> fixedSessions,
                                                                             AIPlanningConstraint constraint, Date referenceDate,
                                                                             Calendar calendar, AICancellationToken cancellation)
{
    // The planner works on its own copies; the calendar is not shared across threads.
    auto future = QtConcurrent::run([tasks = std::move(tasks), availability = std::move(availability),
                                     fixedSessions = std::move(fixedSessions), constraint = std::move(constraint),
                                     referenceDate, calendar = std::move(calendar), cancellation] {
        return AIPlanningEngine::propose(tasks, availability, fixedSessions, constraint, referenceDate, calendar, cancellation);
    });
    Result<AIPlanProposal, AIFailure> proposal = co_await future;
    if (!proposal)
        co_return Failure{AIError::fromFailure(proposal.error())};
    co_return std::move(*proposal);
}

QCoro::Task<Result<AIPriorityAssessment, AIError>> TindrelIntelligence::assessPriority(AIPriorityInput input,
                                                                                       AICancellationToken cancellation)
{
    const QString source = input.evidenceSource();
    auto signal = co_await assessPrioritySignal(source, cancellation);
    if (!signal)
        co_return Failure{signal.error()};
    std::optional<AIPriorityEvidence> grounded;
    if (*signal)
        grounded = AIPriorityEvidence::ground(**signal, source);
    co_return AIPriorityAssessment(std::move(input), grounded, m_clock->now());
}

QCoro::Task<Result<QList<AIValidatedTask>, AIError>> TindrelIntelligence::extractTaskProposals(
    QString source, QStringList subjects, Date referenceDate, Calendar calendar, QSet<QString> existingTitles,
    AICancellationToken cancellation)
{
    auto object = co_await extractTasks(source, subjects, referenceDate.toDateTime(), calendar.timeZone(), cancellation);
    if (!object)
        co_return Failure{object.error()};
    const auto extraction = AITaskExtraction::fromJson(*object);
    if (!extraction)
        co_return Failure{AIError::of(AIErrorCode::invalidJSON)};
    auto proposals = AITaskValidator::validate(*extraction, source, referenceDate, calendar, existingTitles, subjects);
    if (!proposals)
        co_return Failure{AIError::fromFailure(proposals.error())};
    co_return std::move(*proposals);
}

AISmartPriorityScanner::ModelAccess TindrelIntelligence::priorityModelAccess()
{
    QPointer<TindrelIntelligence> self(this);
    AISmartPriorityScanner::ModelAccess access;
    access.ready = [self] { return self && self->m_localModels->modelForRequest(false).has_value(); };
    access.modelVersion = [self]() -> std::optional<QString> {
        if (!self)
            return std::nullopt;
        const auto model = self->m_localModels->modelForRequest(false);
        return model ? std::optional(model->manifest.version) : std::nullopt;
    };
    access.assess = [self](AIPriorityInput input) -> QCoro::Task<std::optional<AIPriorityAssessment>> {
        if (!self)
            co_return std::nullopt;
        auto assessment = co_await self->assessPriority(std::move(input));
        if (!assessment)
            co_return std::nullopt;
        co_return std::move(*assessment);
    };
    return access;
}
