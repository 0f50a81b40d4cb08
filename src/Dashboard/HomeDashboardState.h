#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtCore/QVariantList>
#include <QtCore/QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "Platform/Calendar.h"
#include "Platform/Date.h"
#include "State/TindrelStore.h"
#include "Tasks/Services/TaskServices.h"

#include <optional>

class DashboardTaskFeed;
struct HomeDashboardSnapshot;
class TindrelTask;

/**
 * The home dashboard's view state: the figures of every task rebuilt on each change, the planning
 * summaries, the focus advice, completion from a row, and the upkeep of scheduled work (calendar
 * keys, series, reminders) on the first appearance and whenever the window becomes active.
 */
class HomeDashboardState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TaskServices *services READ services WRITE setServices NOTIFY setupChanged)
    Q_PROPERTY(TindrelStore *store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(QString greeting READ greeting NOTIFY storeChanged)
    Q_PROPERTY(QString curriculumBadge READ curriculumBadge NOTIFY storeChanged)
    Q_PROPERTY(bool hasTasks READ hasTasks NOTIFY figuresChanged)
    Q_PROPERTY(QVariantMap focus READ focus NOTIFY figuresChanged)
    Q_PROPERTY(QString focusAdvice READ focusAdvice NOTIFY figuresChanged)
    Q_PROPERTY(QVariantList upcomingProgressTasks READ upcomingProgressTasks NOTIFY figuresChanged)
    Q_PROPERTY(QVariantList upcomingTimelineItems READ upcomingTimelineItems NOTIFY figuresChanged)
    Q_PROPERTY(QVariantList subjectProgress READ subjectProgress NOTIFY figuresChanged)
    Q_PROPERTY(QVariantMap taskCompletion READ taskCompletion NOTIFY figuresChanged)
    Q_PROPERTY(QVariantList insights READ insights NOTIFY figuresChanged)
    Q_PROPERTY(QString todaySummary READ todaySummary NOTIFY figuresChanged)
    Q_PROPERTY(QString weekSummary READ weekSummary NOTIFY figuresChanged)
    Q_PROPERTY(int upkeepRuns READ upkeepRuns NOTIFY upkeepRunsChanged)
    /** {raw, badge, title}: every curriculum, IB first. */
    Q_PROPERTY(QVariantList curricula READ curricula CONSTANT)

public:
    explicit HomeDashboardState(QObject *parent = nullptr);
    ~HomeDashboardState() override;

    [[nodiscard]] TaskServices *services() const;
    void setServices(TaskServices *services);

    [[nodiscard]] TindrelStore *store() const { return m_store; }
    void setStore(TindrelStore *store);
    [[nodiscard]] QString greeting() const;
    [[nodiscard]] QString curriculumBadge() const;
    [[nodiscard]] bool hasTasks() const { return m_hasTasks; }
    /** Empty when no task is open. */
    [[nodiscard]] QVariantMap focus() const { return m_focus; }
    [[nodiscard]] QString focusAdvice() const { return m_focusAdvice; }
    [[nodiscard]] QVariantList upcomingProgressTasks() const { return m_upcomingProgress; }
    [[nodiscard]] QVariantList upcomingTimelineItems() const { return m_upcomingTimeline; }
    /** {id, title, value, tint}. */
    [[nodiscard]] QVariantList subjectProgress() const;
    /** {title, value, valueText, tint}. */
    [[nodiscard]] QVariantMap taskCompletion() const;
    /** The four tiles {title, value, symbol, tint}: completed, most active, workload, overdue. */
    [[nodiscard]] QVariantList insights() const;
    [[nodiscard]] QString todaySummary() const { return m_todaySummary; }
    [[nodiscard]] QString weekSummary() const { return m_weekSummary; }
    /** The live query's tasks as they are now, for the sections that build their own figures. */
    [[nodiscard]] QList<TindrelTask *> tasks() const;
    [[nodiscard]] Date now() const;
    [[nodiscard]] Calendar calendar() const;
    /** What a dashboard row shows of a task. */
    [[nodiscard]] QVariantMap row(const TindrelTask &task) const;
    /** How often the upkeep ran (tests). */
    [[nodiscard]] int upkeepRuns() const { return m_upkeepRuns; }

    /** The view appeared: the upkeep runs once per lifetime of this state. */
    Q_INVOKABLE void appeared();
    /** The window became active: the upkeep runs again, merged with an appearance in the same turn. */
    Q_INVOKABLE void activated();
    /** Marks the task complete; nothing when it is gone or no longer open. */
    Q_INVOKABLE bool complete(const QString &id);
    /** The identifier of a task still in the list, or "": an unknown one opens nothing. */
    Q_INVOKABLE QString openableTask(const QString &id) const;
    /** Rebuilds the figures from the tasks, the current instant and calendar now. */
    Q_INVOKABLE void refresh();
    [[nodiscard]] static QVariantList curricula();
    /** True when `raw` names another curriculum than the current one: the switch needs confirming. */
    Q_INVOKABLE bool needsCurriculumSwitch(const QString &raw) const;
    /** Archives the school's imported content and switches the store, after a backup (confirmed first). */
    Q_INVOKABLE void switchCurriculum(const QString &raw);

Q_SIGNALS:
    void setupChanged();
    void storeChanged();
    void figuresChanged();
    void upkeepRunsChanged();

private:
    void requestUpkeep();
    void runUpkeep();
    /** The figures that count every task, from `snapshot`; the workload tile is the refresh's. */
    void takeCountedFigures(const HomeDashboardSnapshot &snapshot) const;
    /** Counts them now if the last refresh left them to the store. */
    void ensureCountedFigures() const;

    QPointer<TindrelStore> m_store;
    DashboardTaskFeed *m_feed;
    QTimer m_upkeep;
    bool m_hasAppeared = false;
    int m_upkeepRuns = 0;

    bool m_hasTasks = false;
    QVariantMap m_focus;
    QString m_focusAdvice;
    QVariantList m_upcomingProgress;
    QVariantList m_upcomingTimeline;
    // Only the progress card shows the figures that count every task, and it lies below the first
    // screen: while the store answers, they are counted when that card first asks for them.
    struct CountedFiguresDue
    {
        Date now;
        Calendar calendar;
    };
    mutable std::optional<CountedFiguresDue> m_countedFiguresDue;
    QVariantMap m_workloadInsight;
    mutable QVariantList m_subjectProgress;
    mutable QVariantMap m_taskCompletion;
    mutable QVariantList m_insights;
    QString m_todaySummary;
    QString m_weekSummary;
};
