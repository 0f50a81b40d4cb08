#pragma once

#include "Models/ModelContext.h"
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVariant>

#include <functional>

class LiveQueryModel;
class TindrelTopic;

/**
 * The study topics an academic-planning view reads: the caller's live topic query when it hands
 * one in, else every topic of the context by title. Calls `changed` once per turn in which the
 * store or the query moved, so a view follows edits saved elsewhere.
 */
class TaskTopicSource : public QObject
{
    Q_OBJECT

public:
    explicit TaskTopicSource(std::function<void()> changed, QObject *parent = nullptr);

    void setContext(ModelContext *context);
    [[nodiscard]] ModelContext *context() const { return m_context; }
    /** A LiveQueryModel of topics, or anything else for the context's own. */
    void setTopics(const QVariant &topics);
    [[nodiscard]] QVariant topicsValue() const { return m_topicsValue; }

    [[nodiscard]] QList<TindrelTopic *> topics() const;

private:
    void watch();
    void schedule();

    std::function<void()> m_changed;
    QPointer<ModelContext> m_context;
    QPointer<LiveQueryModel> m_query;
    QVariant m_topicsValue;
    QList<QMetaObject::Connection> m_connections;
    bool m_scheduled = false;
};
