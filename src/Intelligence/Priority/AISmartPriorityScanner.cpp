#include "Intelligence/Priority/AISmartPriorityScanner.h"

#include "Intelligence/Models/CancellationToken.h"
#include "Intelligence/Priority/AISmartPriorityState.h"
#include "Models/ModelContext.h"
#include "Models/TindrelTask.h"
#include "Platform/Clock.h"
#include "Platform/TypedDefaults.h"

#include <QtCore/QPointer>

#include <qcoro/qcorosignal.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace {
bool isOpen(const TindrelTask &task)
{
    return !task.isDeleted() && !task.isArchived() && !task.isCompleted();
}

bool stopped(const std::shared_ptr<CancellationToken> &token)
{
    return token && token->isCancelled();
}

/** The task as the context holds it now, found by its id: records may have left it while the scan waited. */
TindrelTask *current(ModelContext &context, const QUuid &id)
{
    return context.record<TindrelTask>(id);
}

/** Candidates looked at between two turns of the event loop when no model call waits between them. */
constexpr int candidatesPerTurn = 200;

/** Fires once, from the clock or the cancellation. */
class PauseSignal : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
Q_SIGNALS:
    void done();
};
} // namespace

AISmartPriorityScanner::AISmartPriorityScanner(AISmartPriorityState *state, std::shared_ptr<TypedDefaults> defaults,
                                               Clock *clock, ModelAccess model, QObject *parent)
    : QObject(parent), m_state(state), m_defaults(std::move(defaults)), m_clock(clock), m_model(std::move(model))
{
}

void AISmartPriorityScanner::setModelAccess(ModelAccess model)
{
    m_model = std::move(model);
}

void AISmartPriorityScanner::setActiveTask(std::optional<QUuid> id)
{
    if (m_activeTaskID == id)
        return;
    m_activeTaskID = id;
    Q_EMIT activeTaskIDChanged();
}

std::optional<AIPriorityAssessment> AISmartPriorityScanner::assessment(const TindrelTask &task) const
{
    if (!ready())
        return std::nullopt;
    const auto it = m_cached.constFind(task.id());
    if (it == m_cached.cend() || it->version != modelVersion())
        return std::nullopt;
    AIPriorityInput input = AIPriorityInput::fromTask(task, true);
    if (it->assessment.input.evidenceSource() != input.evidenceSource())
        return std::nullopt;
    return AIPriorityAssessment(std::move(input), it->assessment.model, m_clock->now());
}

QCoro::Task<bool> AISmartPriorityScanner::pause(std::shared_ptr<CancellationToken> cancellation)
{
    if (stopped(cancellation))
        co_return false;
    auto *signal = new PauseSignal;
    const Clock::TimerId timer = m_clock->callAfter(pauseBetweenCalls, signal, [signal] { Q_EMIT signal->done(); });
    if (cancellation)
        connect(cancellation.get(), &CancellationToken::cancelled, signal, &PauseSignal::done, Qt::QueuedConnection);
    co_await qCoro(signal, &PauseSignal::done);
    m_clock->cancel(timer);
    signal->deleteLater();
    co_return !stopped(cancellation);
}

// Lets the window run between two runs of candidates whose verdicts are known: a pass over
// thousands of tasks otherwise holds the main thread from its first candidate to its last.
QCoro::Task<void> AISmartPriorityScanner::yieldToEvents()
{
    auto *signal = new PauseSignal;
    QMetaObject::invokeMethod(signal, [signal] { Q_EMIT signal->done(); }, Qt::QueuedConnection);
    co_await qCoro(signal, &PauseSignal::done);
    signal->deleteLater();
}

QCoro::Task<void> AISmartPriorityScanner::scan(QList<TindrelTask *> tasks, ModelContext &contextRef,
                                               std::shared_ptr<CancellationToken> cancellation)
{
    if (m_scanning)
        co_return;
    m_scanning = true;
    QPointer<AISmartPriorityScanner> self(this);
    QPointer<ModelContext> context(&contextRef);
    auto finish = [this] {
        setActiveTask(std::nullopt);
        m_scanning = false;
    };

    QList<TindrelTask *> open;
    QSet<QUuid> openIDs;
    for (TindrelTask *task : tasks)
        if (isOpen(*task)) {
            open.append(task);
            openIDs.insert(task->id());
        }
    if (ready())
        m_cached.removeIf([&openIDs](const auto &entry) { return !openIDs.contains(entry.key()); });
    else
        m_cached.clear();

    QList<TindrelTask *> candidates;
    for (TindrelTask *task : open)
        if (m_state->followsAutomatic(*task, *m_defaults))
            candidates.append(task);
    std::stable_sort(candidates.begin(), candidates.end(), [](const TindrelTask *a, const TindrelTask *b) {
        const double far = std::numeric_limits<double>::max();
        const double ka = a->deadline() ? a->deadline()->secondsSinceReference() : far;
        const double kb = b->deadline() ? b->deadline()->secondsSinceReference() : far;
        return ka < kb;
    });

    if (stopped(cancellation)) {
        finish();
        co_return;
    }
    // What is known goes in as one change: a first start over thousands of tasks saves once.
    {
        const Date now = m_clock->now();
        std::vector<AIPriorityAssessment> known;
        known.reserve(size_t(candidates.size()));
        QList<AISmartPriorityState::Recommendation> recommendations;
        recommendations.reserve(candidates.size());
        for (TindrelTask *task : candidates) {
            auto cached = assessment(*task);
            known.push_back(cached ? std::move(*cached) : AIPriorityAssessment(AIPriorityInput::fromTask(*task, true), std::nullopt, now));
            recommendations.append({&known.back(), task});
        }
        m_state->applyAutomatic(recommendations, contextRef, *m_defaults);
    }
    if (!ready()) {
        finish();
        co_return;
    }

    // From here on the scan awaits the model: tasks are found again by id after every wait.
    QList<QUuid> order;
    for (const TindrelTask *task : candidates)
        order.append(task->id());
    int sinceTurn = 0;
    for (const QUuid &id : order) {
        if (++sinceTurn >= candidatesPerTurn) {
            sinceTurn = 0;
            co_await yieldToEvents();
            if (!self)
                co_return;
            if (stopped(cancellation)) {
                finish();
                co_return;
            }
        }
        if (!context) {
            finish();
            co_return;
        }
        TindrelTask *task = current(*context, id);
        if (!task || assessment(*task))
            continue;
        if (stopped(cancellation)) {
            finish();
            co_return;
        }
        if (context->hasChanges() || !isOpen(*task) || !m_state->followsAutomatic(*task, *m_defaults))
            continue;
        const AIPriorityInput input = AIPriorityInput::fromTask(*task, true);
        const std::optional<QString> version = modelVersion();
        setActiveTask(id);
        sinceTurn = 0;
        const auto verdict = co_await m_model.assess(input);
        if (!self)
            co_return;
        if (!verdict || stopped(cancellation) || !context) {
            finish();
            co_return;
        }
        if (modelVersion() != version)
            continue;
        task = current(*context, id);
        if (!task || AIPriorityInput::fromTask(*task, true) != input || !m_state->followsAutomatic(*task, *m_defaults)
            || !isOpen(*task))
            continue;
        m_cached.insert(id, Cached{version, *verdict});
        m_state->applyAutomatic(*verdict, *task, *context, *m_defaults);
        setActiveTask(std::nullopt);
        if (!co_await pause(cancellation)) {
            if (self)
                finish();
            co_return;
        }
        if (!self)
            co_return;
    }
    finish();
}

#include "AISmartPriorityScanner.moc"

#include "moc_AISmartPriorityScanner.cpp"
