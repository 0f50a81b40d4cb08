#pragma once

#include "Desktop/Workspaces/MacPlanningSections.h"

#include "Tasks/Services/TaskServices.h"

#include <QtCore/QHash>
#include <QtCore/QLocale>
#include <QtCore/QTimeZone>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QVariantList>

#include <optional>
#include <utility>
#include <QtQml/qqmlregistration.h>

class LiveQueryModel;
class ModelContext;

/**
 * The Today and This Week page's lists over its own live query of all tasks, newest created
 * first. The tasks are bucketed once; after that, once per event-loop turn, only the tasks the
 * query told as changed, added, removed or moved are placed again, each row built once and kept
 * until its task changes. The day and week are read from the clock at that moment; when they
 * moved on (or the calendar changed) every task is bucketed again.
 */
class MacPlanningState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TaskServices *services READ services WRITE setServices NOTIFY setupChanged)
    /** "today" or "week". */
    Q_PROPERTY(QString mode READ modeValue WRITE setModeValue NOTIFY changed)
    /** {title, tasks: [compact row values]} per section that has tasks, in order. */
    Q_PROPERTY(QVariantList sections READ sections NOTIFY changed)
    Q_PROPERTY(int visibleTaskCount READ visibleTaskCount NOTIFY changed)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY changed)
    Q_PROPERTY(QString emptySymbol READ emptySymbol NOTIFY changed)

public:
    explicit MacPlanningState(QObject *parent = nullptr);

    [[nodiscard]] TaskServices *services() const { return m_services; }
    void setServices(TaskServices *services);
    [[nodiscard]] QString modeValue() const;
    void setModeValue(const QString &mode);
    [[nodiscard]] MacPlanningMode mode() const { return m_mode; }

    [[nodiscard]] QVariantList sections() const { return m_sections; }
    [[nodiscard]] int visibleTaskCount() const { return m_visibleTaskCount; }
    [[nodiscard]] QString emptyTitle() const;
    [[nodiscard]] QString emptySymbol() const;

    /** Buckets the query and builds every row again now, from scratch. */
    Q_INVOKABLE void reload();

Q_SIGNALS:
    void setupChanged();
    void changed();

private:
    /** One section's tasks in query order and their rows, side by side. */
    struct Bucket
    {
        QList<TindrelTask *> tasks;
        QVariantList rows;
    };

    void followContext();
    void schedule();
    void update();
    void rebucket();
    void take(const TindrelTask *task);
    void place(TindrelTask *task);
    void forgetRows(int first, int last);
    void publish();
    [[nodiscard]] QVariant rowOf(const TindrelTask *task);

    QPointer<TaskServices> m_services;

    QPointer<ModelContext> m_context;
    LiveQueryModel *m_tasks = nullptr;
    MacPlanningMode m_mode = MacPlanningMode::today;
    QVariantList m_sections;
    int m_visibleTaskCount = 0;
    bool m_updatePending = false;

    /** What the buckets were made for; none until the first bucketing. */
    std::optional<MacPlanningLayout> m_layout;
    QList<Bucket> m_buckets;
    QSet<const TindrelTask *> m_counted;
    /** The tasks the query told as changed since the last update. */
    QSet<TindrelTask *> m_pending;
    QList<TindrelTask *> m_moving;
    bool m_rebucketPending = true;
    /** The built rows of the listed tasks. */
    QHash<const TindrelTask *, QVariant> m_rows;
    /** The locale and zone of the rows built in one update. */
    std::optional<std::pair<QLocale, QTimeZone>> m_rowFormat;
};
