#include "Tasks/Edit/TaskTopicSource.h"

#include "Models/LiveQueryModel.h"
#include "Models/ModelContext.h"
#include "Models/TindrelTopic.h"

#include <QtCore/QTimer>

#include <algorithm>

TaskTopicSource::TaskTopicSource(std::function<void()> changed, QObject *parent)
    : QObject(parent), m_changed(std::move(changed))
{
}

void TaskTopicSource::setContext(ModelContext *context)
{
    if (m_context == context)
        return;
    m_context = context;
    watch();
    m_changed();
}

void TaskTopicSource::setTopics(const QVariant &topics)
{
    m_topicsValue = topics;
    m_query = qobject_cast<LiveQueryModel *>(topics.value<QObject *>());
    watch();
    m_changed();
}

QList<TindrelTopic *> TaskTopicSource::topics() const
{
    if (m_query)
        return m_query->records<TindrelTopic>();
    if (!m_context)
        return {};
    QList<TindrelTopic *> list = m_context->fetch<TindrelTopic>().valueOr({});
    std::stable_sort(list.begin(), list.end(),
                     [](const TindrelTopic *a, const TindrelTopic *b) { return a->title() < b->title(); });
    return list;
}

void TaskTopicSource::watch()
{
    for (const QMetaObject::Connection &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    if (m_context) {
        m_connections << connect(m_context, &ModelContext::changesPending, this, &TaskTopicSource::schedule)
                      << connect(m_context, &ModelContext::didSave, this, &TaskTopicSource::schedule)
                      << connect(m_context, &ModelContext::didRollback, this, &TaskTopicSource::schedule);
    }
    if (m_query) {
        m_connections << connect(m_query, &QAbstractItemModel::rowsInserted, this, &TaskTopicSource::schedule)
                      << connect(m_query, &QAbstractItemModel::rowsRemoved, this, &TaskTopicSource::schedule)
                      << connect(m_query, &QAbstractItemModel::rowsMoved, this, &TaskTopicSource::schedule)
                      << connect(m_query, &QAbstractItemModel::dataChanged, this, &TaskTopicSource::schedule)
                      << connect(m_query, &QAbstractItemModel::modelReset, this, &TaskTopicSource::schedule);
    }
}

void TaskTopicSource::schedule()
{
    if (m_scheduled)
        return;
    m_scheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_scheduled = false;
        m_changed();
    });
}

#include "moc_TaskTopicSource.cpp"
