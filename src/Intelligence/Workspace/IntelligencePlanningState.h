#pragma once

#include "Intelligence/Core/AICancellation.h"
#include "Intelligence/Planning/AIPlanningRecords.h"
#include "Intelligence/Workspace/IntelligenceWorkspaceServices.h"
#include "Tasks/Services/TaskServices.h"

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

class TindrelTask;

/**
 * The study-plan screen: the planning request, start time, daily minutes and day count, the
 * generation run that turns them into free windows and a proposal from the rule-based planner,
 * the preview of that proposal, and applying it to the applied-session store. One operation at a
 * time; a running plan is cancelled when the screen goes away, a running apply never is.
 */
class IntelligencePlanningState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TaskServices *services READ services WRITE setServices NOTIFY setupChanged)
    Q_PROPERTY(IntelligenceWorkspaceServices *workspace READ workspace WRITE setWorkspace NOTIFY setupChanged)
    /** Embedded in the workspace: applying keeps the screen and shows "Plan Applied". */
    Q_PROPERTY(bool isWorkspace READ isWorkspace WRITE setIsWorkspace NOTIFY setupChanged)
    Q_PROPERTY(QString request READ request WRITE setRequest NOTIFY inputsChanged)
    Q_PROPERTY(QDateTime startTime READ startTime WRITE setStartTime NOTIFY inputsChanged)
    Q_PROPERTY(int dailyMinutes READ dailyMinutes WRITE setDailyMinutes NOTIFY inputsChanged)
    Q_PROPERTY(int days READ days WRITE setDays NOTIFY inputsChanged)
    Q_PROPERTY(QString dailyMinutesText READ dailyMinutesText NOTIFY inputsChanged)
    Q_PROPERTY(bool requestTooLong READ requestTooLong NOTIFY inputsChanged)
    Q_PROPERTY(int candidateCount READ candidateCount NOTIFY tasksChanged)
    Q_PROPERTY(bool canPreview READ canPreview NOTIFY changed)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY changed)
    Q_PROPERTY(bool isApplying READ isApplying NOTIFY changed)
    Q_PROPERTY(QString activityTitle READ activityTitle NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
    Q_PROPERTY(bool applied READ applied NOTIFY changed)
    Q_PROPERTY(bool hasProposal READ hasProposal NOTIFY changed)
    /** "Refresh Preview" and "Apply Plan" in place of "Preview Plan". */
    Q_PROPERTY(bool canApplyProposal READ canApplyProposal NOTIFY changed)
    // The preview of the proposal.
    Q_PROPERTY(bool previewHasSessions READ canApplyProposal NOTIFY changed)
    Q_PROPERTY(QString previewTotal READ previewTotal NOTIFY changed)
    /** {key, title, sessions: [{id, title, subject, range, length}]} per day, earliest first. */
    Q_PROPERTY(QVariantList previewDays READ previewDays NOTIFY changed)
    Q_PROPERTY(QStringList previewUnscheduled READ previewUnscheduled NOTIFY changed)
    /** The "Insufficient Time" section: the proposal left tasks out, found among its sources or not. */
    Q_PROPERTY(bool previewShowsUnscheduled READ previewShowsUnscheduled NOTIFY changed)

public:
    enum class Activity { planning, applying };
    static constexpr qsizetype requestByteLimit = 2000;

    explicit IntelligencePlanningState(QObject *parent = nullptr);
    ~IntelligencePlanningState() override;

    [[nodiscard]] TaskServices *services() const { return m_services; }
    void setServices(TaskServices *services);
    [[nodiscard]] IntelligenceWorkspaceServices *workspace() const { return m_workspace; }
    void setWorkspace(IntelligenceWorkspaceServices *workspace);
    [[nodiscard]] bool isWorkspace() const { return m_isWorkspace; }
    void setIsWorkspace(bool isWorkspace);

    [[nodiscard]] QString request() const { return m_request; }
    void setRequest(const QString &request);
    [[nodiscard]] QDateTime startTime() const { return m_startTime.toDateTime().toLocalTime(); }
    void setStartTime(const QDateTime &startTime);
    [[nodiscard]] int dailyMinutes() const { return m_dailyMinutes; }
    void setDailyMinutes(int minutes);
    [[nodiscard]] int days() const { return m_days; }
    void setDays(int days);
    [[nodiscard]] QString dailyMinutesText() const;
    [[nodiscard]] bool requestTooLong() const;

    /** Upcoming open tasks without a planned date. */
    [[nodiscard]] QList<AIPlanningTask> candidateTasks() const;
    [[nodiscard]] int candidateCount() const { return int(candidateTasks().size()); }
    [[nodiscard]] bool canPreview() const;
    [[nodiscard]] std::optional<Activity> activity() const { return m_activity; }
    [[nodiscard]] bool isBusy() const { return m_activity.has_value(); }
    [[nodiscard]] bool isApplying() const { return m_activity == Activity::applying; }
    [[nodiscard]] QString activityTitle() const;
    [[nodiscard]] QString errorMessage() const { return m_errorMessage.value_or(QString()); }
    [[nodiscard]] bool applied() const { return m_applied; }
    [[nodiscard]] const std::optional<AIPlanProposal> &proposal() const { return m_proposal; }
    [[nodiscard]] bool hasProposal() const { return m_proposal.has_value(); }
    [[nodiscard]] bool canApplyProposal() const { return m_proposal && !m_proposal->sessions.isEmpty(); }
    [[nodiscard]] QString previewTotal() const;
    [[nodiscard]] QVariantList previewDays() const;
    [[nodiscard]] QStringList previewUnscheduled() const;
    [[nodiscard]] bool previewShowsUnscheduled() const { return m_proposal && !m_proposal->unscheduledTaskIDs.isEmpty(); }

    /** The free windows of the run: one per day from the start time, shortened by the day's planned work. */
    [[nodiscard]] static QList<AIAvailableInterval> freeWindows(const QList<AIPlanningTask> &upcoming, Date now,
                                                                const Calendar &calendar, int hour, int minute,
                                                                int dailyMinutes, int days);

    Q_INVOKABLE void generate();
    Q_INVOKABLE void apply();
    /** Cancels a running plan (the activity row, or the screen going away); an apply runs to its end. */
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void setupChanged();
    void inputsChanged();
    void tasksChanged();
    void changed();
    /** A standalone screen closes itself after a plan was applied. */
    void dismissRequested();

private:
    QCoro::Task<void> runPlan(AICancellationToken token, Date now, Calendar calendar, QList<AIPlanningTask> upcoming);
    QCoro::Task<void> runApply(AICancellationToken token, AIPlanProposal proposal, QList<AIPlanningTask> current,
                               Calendar calendar);
    void inputDidChange();
    void finish(const AICancellationToken &token);
    [[nodiscard]] QList<TindrelTask *> allTasks() const;
    [[nodiscard]] QList<AIPlanningTask> upcoming(Date now, const Calendar &calendar) const;
    [[nodiscard]] Calendar calendar() const;
    [[nodiscard]] Date now() const;

    QPointer<TaskServices> m_services;
    QPointer<IntelligenceWorkspaceServices> m_workspace;
    QMetaObject::Connection m_contextConnection;
    bool m_isWorkspace = false;
    QString m_request;
    Date m_startTime;
    int m_dailyMinutes = 120;
    int m_days = 7;
    std::optional<Activity> m_activity;
    AICancellationToken m_operation;
    std::optional<QString> m_errorMessage;
    std::optional<AIPlanProposal> m_proposal;
    bool m_applied = false;
};
