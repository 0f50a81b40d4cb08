#pragma once

#include "Desktop/Workspaces/MacPlanningSections.h"

#include "Tasks/Services/TaskServices.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

class LiveQueryModel;
class ModelContext;

/**
 * The Today and This Week page's lists over its own live query of all tasks, newest created
 * first. Nothing is cached: the sections are bucketed again, once per event-loop turn, whenever
 * the query or a listed task changes, with the day and week read from the clock at that moment.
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

    /** Buckets the query again now. */
    Q_INVOKABLE void reload();

Q_SIGNALS:
    void setupChanged();
    void changed();

private:
    void followContext();
    void scheduleReload();

    QPointer<TaskServices> m_services;

    QPointer<ModelContext> m_context;
    LiveQueryModel *m_tasks = nullptr;
    MacPlanningMode m_mode = MacPlanningMode::today;
    QVariantList m_sections;
    int m_visibleTaskCount = 0;
    bool m_reloadPending = false;
};
