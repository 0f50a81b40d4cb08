#pragma once

#include "Intelligence/Workspace/IntelligenceWorkspaceServices.h"
#include "LondonCalendar.h"
#include "Models/ModelContainer.h"
#include "Models/ModelContext.h"
#include "Models/TindrelPersistence.h"
#include "Models/TindrelTask.h"
#include "Platform/CalendarSource.h"
#include "Platform/Clock.h"
#include "Platform/NotificationCenter.h"
#include "Platform/TypedDefaults.h"
#include "State/TindrelStore.h"
#include "Tasks/Scheduling/TindrelTaskPersistence.h"
#include "Tasks/Services/TaskServices.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>

#include <qcoro/qcorosignal.h>

#include <memory>

/** Opens when the test says so: a scripted call awaits it to stand for a slow model or reader. */
class WorkspaceGate : public QObject
{
    Q_OBJECT
public:
    bool isOpen = false;
    void open()
    {
        isOpen = true;
        Q_EMIT opened();
    }
    QCoro::Task<void> wait()
    {
        if (!isOpen)
            co_await qCoro(this, &WorkspaceGate::opened);
    }
Q_SIGNALS:
    void opened();
};

/**
 * A real store file with the app-wide store over a profile of two subjects, the task services in
 * London at a manual clock, and scripted AI operations that count their calls, wait at a gate
 * while it is shut and answer what the test put in.
 */
struct WorkspaceFixture
{
    QTemporaryDir folder;
    ManualClock clock{local(2026, 12, 16, 9, 30)};
    NotificationCenter center;
    TindrelTaskPersistence persistence{nullptr, &center};
    std::unique_ptr<ModelContainer> container = std::move(*TindrelPersistence::makeContainer(folder.path()));
    CalendarSource calendarSource{[] { return london(); }};
    TaskServices services{TaskServices::Parts{&clock, &calendarSource, &persistence, nullptr, nullptr, &center}};
    std::unique_ptr<TindrelStore> store;

    WorkspaceGate gate;
    int calls = 0;
    QString lastSource;
    Result<QList<AIValidatedTask>, QString> proposals = QList<AIValidatedTask>{};
    Result<QString, QString> text = QStringLiteral("text");
    Result<AIPlanningConstraint, QString> constraint = AIPlanningConstraint{};
    Result<AIPlanProposal, QString> plan = AIPlanProposal{};
    Result<QList<AIStudySession>, QString> stored = QList<AIStudySession>{};
    QString applyError;
    QList<AIStudySession> fixedSeen;
    QList<AIAvailableInterval> windowsSeen;
    std::optional<AIPlanProposal> appliedPlan;
    QSet<QUuid> appliedExisting;
    std::unique_ptr<IntelligenceWorkspaceServices> workspace;

    WorkspaceFixture()
    {
        TindrelStorage storage;
        storage.loadProfile = [] {
            return std::optional<LearningProfile>(LearningProfile{QStringLiteral("Ana Lima"), Curriculum::ib,
                                                                  {QStringLiteral("Biology HL"), QStringLiteral("Art SL")}, {}, 0, 0});
        };
        storage.saveProfile = [](const LearningProfile &) {};
        storage.clearProfile = [] {};
        store = std::make_unique<TindrelStore>(storage, true, std::make_shared<TypedDefaults>(folder.filePath(QStringLiteral("d.ini"))),
                                               [](auto, QObject *, std::function<void()>) {});
        services.setContext(container->mainContext(), store.get());
        IntelligenceWorkspaceServices::Operations operations;
        operations.extractTasks = [this](QString source, QStringList, Date, Calendar, QSet<QString>, AICancellationToken)
            -> IntelligenceWorkspaceServices::Answer<QList<AIValidatedTask>> {
            ++calls;
            lastSource = source;
            co_await gate.wait();
            co_return proposals;
        };
        const auto answerText = [this](auto, AICancellationToken) -> IntelligenceWorkspaceServices::Answer<QString> {
            ++calls;
            co_await gate.wait();
            co_return text;
        };
        operations.summarize = answerText;
        operations.readFile = answerText;
        operations.readImage = [answerText](QByteArray data, AICancellationToken token) { return answerText(data, token); };
        operations.planningConstraint = [this](QString, AICancellationToken) -> IntelligenceWorkspaceServices::Answer<AIPlanningConstraint> {
            ++calls;
            co_await gate.wait();
            co_return constraint;
        };
        operations.createPlan = [this](QList<AIPlanningTask> tasks, QList<AIAvailableInterval> windows, QList<AIStudySession> fixed,
                                       AIPlanningConstraint, Date now, Calendar, AICancellationToken)
            -> IntelligenceWorkspaceServices::Answer<AIPlanProposal> {
            ++calls;
            fixedSeen = fixed;
            windowsSeen = windows;
            co_await gate.wait();
            if (plan) {
                AIPlanProposal proposal = *plan;
                proposal.referenceDate = now;
                if (proposal.sourceTasks.isEmpty())
                    proposal.sourceTasks = tasks;
                co_return proposal;
            }
            co_return plan;
        };
        operations.storedSessions = [this] { return stored; };
        operations.applyPlan = [this](const AIPlanProposal &proposal, const QList<AIPlanningTask> &, const Calendar &,
                                      const QSet<QUuid> &existing) -> Result<void, QString> {
            if (!applyError.isEmpty())
                return Failure{applyError};
            appliedPlan = proposal;
            appliedExisting = existing;
            return {};
        };
        workspace = std::make_unique<IntelligenceWorkspaceServices>(IntelligenceWorkspaceServices::Parts{std::move(operations)});
        gate.open();
    }

    ModelContext &context() { return *container->mainContext(); }

    /** A saved open task; `due` and `planned` in London wall time. */
    TindrelTask *addTask(const QString &title, std::optional<Date> due = std::nullopt, std::optional<Date> planned = std::nullopt)
    {
        TindrelTask *task = context().insert(std::make_unique<TindrelTask>(
            QUuid::createUuid(), title, QStringLiteral("Biology HL"), TaskType::assignment, due, due.has_value(), true,
            ProgressState::percentage(0), QString(), clock.now(), false, std::nullopt, 1, planned));
        task->setEstimatedMinutes(60);
        if (!persistence.save(context()))
            qFatal("fixture task not saved");
        return task;
    }

    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
};
