#include "ManageBac/Pages/ManageBacPageState.h"

#include "ManageBac/Pages/AttendanceSummary.h"
#include "Models/LiveQueryModel.h"
#include "Models/ModelContext.h"
#include "Models/TindrelCourse.h"
#include "Models/TindrelMessage.h"
#include "Models/TindrelScheduleEvent.h"
#include "Models/TindrelTask.h"
#include "Models/TindrelUnit.h"
#include "Platform/Clock.h"
#include "Platform/NotificationCenter.h"
#include "Platform/NotificationNames.h"
#include "Theme/TindrelFormat.h"

ManageBacPageState::ManageBacPageState(int queries, QObject *parent) : QObject(parent), m_queries(queries) {}

void ManageBacPageState::setServices(TaskServices *services)
{
    if (services == m_services)
        return;
    if (m_services) {
        disconnect(m_services, nullptr, this, nullptr);
        if (m_services->notificationCenter())
            m_services->notificationCenter()->removeObservers(this);
    }
    m_services = services;
    if (m_services) {
        connect(m_services, &TaskServices::contextChanged, this, &ManageBacPageState::followContext);
        connect(m_services, &TaskServices::calendarChanged, this, &ManageBacPageState::changed);
        if ((m_queries & connection) && m_services->notificationCenter())
            m_services->notificationCenter()->addObserver(NotificationNames::manageBacConnectionDidChange, this,
                                                          [this](const QString &, const QVariantMap &) {
                                                              reloadConnection();
                                                              Q_EMIT changed();
                                                          });
    }
    reloadConnection();
    Q_EMIT setupChanged();
    followContext();
}

void ManageBacPageState::reloadConnection()
{
    m_connection = (m_queries & connection) && m_services && m_services->schoolRecord() ? m_services->schoolRecord()()
                                                                                        : std::nullopt;
}

void ManageBacPageState::followContext()
{
    ModelContext *context = m_services ? m_services->context() : nullptr;
    if (context == m_context && !m_models.isEmpty())
        return;
    m_context = context;
    qDeleteAll(m_models);
    m_models.clear();
    if (context) {
        if (m_queries & events)
            m_models.insert(events, LiveQueryModel::create<TindrelScheduleEvent>(
                                        context, {}, [](const TindrelScheduleEvent &a, const TindrelScheduleEvent &b) {
                                            return a.startDate() < b.startDate();
                                        }, this));
        if (m_queries & messages)
            m_models.insert(messages, LiveQueryModel::create<TindrelMessage>(context, {}, {}, this));
        if (m_queries & tasks)
            m_models.insert(tasks, LiveQueryModel::create<TindrelTask>(
                                       context, {}, [](const TindrelTask &a, const TindrelTask &b) { return a.createdDate() > b.createdDate(); },
                                       this));
        if (m_queries & units)
            m_models.insert(units, LiveQueryModel::create<TindrelUnit>(
                                       context, {}, [](const TindrelUnit &a, const TindrelUnit &b) { return a.title() < b.title(); }, this));
        if (m_queries & courses)
            m_models.insert(courses, LiveQueryModel::create<TindrelCourse>(context, {}, {}, this));
        const auto again = [this] { Q_EMIT changed(); };
        for (LiveQueryModel *model : std::as_const(m_models)) {
            connect(model, &QAbstractItemModel::rowsInserted, this, again);
            connect(model, &QAbstractItemModel::rowsRemoved, this, again);
            connect(model, &QAbstractItemModel::rowsMoved, this, again);
            connect(model, &QAbstractItemModel::modelReset, this, again);
            connect(model, &QAbstractItemModel::dataChanged, this, again);
        }
    }
    Q_EMIT changed();
}

LiveQueryModel *ManageBacPageState::query(Query which) const
{
    return m_models.value(which);
}

QList<const TindrelScheduleEvent *> ManageBacPageState::storedEvents() const
{
    QList<const TindrelScheduleEvent *> result;
    if (LiveQueryModel *model = query(events))
        for (const TindrelScheduleEvent *event : model->records<TindrelScheduleEvent>())
            result.append(event);
    return result;
}

Date ManageBacPageState::now() const
{
    return m_services && m_services->clock() ? m_services->clock()->now() : Date::now();
}

Calendar ManageBacPageState::calendar() const
{
    return m_services ? m_services->calendar() : Calendar::current();
}

QVariantMap ManageBacPageState::metricsMap(const AttendanceSummary &summary)
{
    QVariantList counts;
    const QLocale locale;
    for (AttendanceStatus::Value value : AttendanceStatus::allCases) {
        const AttendanceStatus status(value);
        counts.append(QVariantMap{{QStringLiteral("state"), status.rawValue()},
                                  {QStringLiteral("title"), status.title()},
                                  {QStringLiteral("symbol"), status.symbol()},
                                  {QStringLiteral("count"), locale.toString(summary.count(status))}});
    }
    const auto rate = summary.rate();
    return {{QStringLiteral("hasRate"), rate.has_value()},
            {QStringLiteral("rate"), rate.value_or(0.0)},
            {QStringLiteral("rateText"), rate ? TindrelFormat::percent(*rate, QLocale()) : QStringLiteral("\u2014")},
            {QStringLiteral("counts"), counts}};
}

ModelContext *ManageBacPageState::context() const
{
    return m_context;
}

#include "moc_ManageBacPageState.cpp"
