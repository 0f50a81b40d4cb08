#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVariantMap>

#include "Tasks/Services/TaskServices.h"

class LiveQueryModel;
class ModelContext;
class TindrelTask;

/**
 * A view's live query of every stored task, archived and deleted ones included (the figures do
 * their own filtering), newest or oldest created first. The query runs when its tasks are first
 * asked for or a task changes: until then a view may take its figures from the store itself
 * (`answersFromStore`), so a first frame need not build every task. Announces each change once per
 * event-loop turn, so a burst of edits rebuilds the figures once. Also completes tasks for the rows.
 */
class DashboardTaskFeed : public QObject
{
    Q_OBJECT

public:
    enum class Order { newestFirst, oldestFirst };

    explicit DashboardTaskFeed(Order order, QObject *parent = nullptr);
    ~DashboardTaskFeed() override;

    [[nodiscard]] TaskServices *services() const { return m_services; }
    /** Follows the main context of `services`; announces the change of tasks. */
    void setServices(TaskServices *services);
    [[nodiscard]] QList<TindrelTask *> tasks() const;
    [[nodiscard]] ModelContext *context() const;
    /**
     * True while the query has not run, no task has changed since the services were set and the
     * store holds the tasks as they are: the store's own answers are the figures of `tasks()`.
     */
    [[nodiscard]] bool answersFromStore() const;
    /** The first task of the list with that identifier, or null. */
    [[nodiscard]] TindrelTask *find(const QString &id) const;
    /**
     * Gives the task the completion state the button names and saves it; nothing when the task is
     * gone, archived, deleted or already in that state, so a task completed elsewhere stays so.
     */
    bool setCompleted(const QString &id, bool completed) const;

    /** {id, title, subject, typeTitle, symbol, tint, …}: what every dashboard and planning row shows. */
    [[nodiscard]] QVariantMap row(const TindrelTask &task) const;

Q_SIGNALS:
    void tasksChanged();

private:
    void rebuildQuery();
    void ensureQuery() const;
    void storeChanged();
    void dropStoreWatch();
    void scheduleChange();

    QPointer<TaskServices> m_services;
    Order m_order;
    mutable LiveQueryModel *m_query = nullptr;
    /** Until the query runs: what tells of a change to the tasks. */
    QList<QMetaObject::Connection> m_storeWatch;
    bool m_changeSeen = false;
    bool m_changePending = false;
};
