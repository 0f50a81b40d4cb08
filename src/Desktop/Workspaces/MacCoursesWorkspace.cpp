#include "Desktop/Workspaces/MacCoursesWorkspace.h"

#include "Models/LiveQueryModel.h"
#include "Models/ModelContext.h"
#include "Models/TindrelCourse.h"
#include "Models/TindrelMessage.h"
#include "Models/TindrelScheduleEvent.h"
#include "Models/TindrelTask.h"
#include "Models/TindrelUnit.h"

#include <QtCore/QLocale>

MacCoursesWorkspace::MacCoursesWorkspace(QObject *parent) : QObject(parent) {}

void MacCoursesWorkspace::setServices(TaskServices *services)
{
    if (services == m_services)
        return;
    if (m_services)
        disconnect(m_services, nullptr, this, nullptr);
    m_services = services;
    if (m_services)
        connect(m_services, &TaskServices::contextChanged, this, &MacCoursesWorkspace::followContext);
    Q_EMIT setupChanged();
    followContext();
}

void MacCoursesWorkspace::watch(LiveQueryModel *model)
{
    m_queries.append(model);
    const auto again = [this] { Q_EMIT changed(); };
    connect(model, &QAbstractItemModel::rowsInserted, this, again);
    connect(model, &QAbstractItemModel::rowsRemoved, this, again);
    connect(model, &QAbstractItemModel::rowsMoved, this, again);
    connect(model, &QAbstractItemModel::modelReset, this, again);
    connect(model, &QAbstractItemModel::dataChanged, this, again);
}

void MacCoursesWorkspace::followContext()
{
    ModelContext *context = m_services ? m_services->context() : nullptr;
    if (context == m_context)
        return;
    m_context = context;
    delete m_detail;
    m_detail = nullptr;
    qDeleteAll(m_queries);
    m_queries.clear();
    m_courses = m_units = m_tasks = m_schedule = m_messages = nullptr;
    if (context) {
        m_courses = LiveQueryModel::create<TindrelCourse>(
            context, {}, [](const TindrelCourse &a, const TindrelCourse &b) { return a.displayName() < b.displayName(); },
            this);
        m_units = LiveQueryModel::create<TindrelUnit>(
            context, {}, [](const TindrelUnit &a, const TindrelUnit &b) { return a.title() < b.title(); }, this);
        m_tasks = LiveQueryModel::create<TindrelTask>(
            context, {}, [](const TindrelTask &a, const TindrelTask &b) { return a.createdDate() > b.createdDate(); },
            this);
        m_schedule = LiveQueryModel::create<TindrelScheduleEvent>(
            context, {},
            [](const TindrelScheduleEvent &a, const TindrelScheduleEvent &b) { return a.startDate() < b.startDate(); },
            this);
        // An absent date sorts last, as the oldest.
        m_messages = LiveQueryModel::create<TindrelMessage>(
            context, {},
            [](const TindrelMessage &a, const TindrelMessage &b) {
                return a.publishedDate().value_or(Date(-1e18)) > b.publishedDate().value_or(Date(-1e18));
            },
            this);
        for (LiveQueryModel *model : {m_courses, m_units, m_tasks, m_schedule, m_messages})
            watch(model);
    }
    Q_EMIT changed();
}

QVariantList MacCoursesWorkspace::courses() const
{
    QVariantList result;
    if (!m_courses)
        return result;
    for (const TindrelCourse *course : m_courses->records<TindrelCourse>()) {
        if (course->isArchived())
            continue;
        QStringList names;
        for (const ParsedTeacher &teacher : course->teachers())
            names.append(teacher.name);
        QString second = names.join(QStringLiteral(", "));
        if (second.isEmpty() && course->originalName() != course->displayName())
            second = course->originalName();
        result.append(QVariantMap{{QStringLiteral("id"), course->id().toString(QUuid::WithoutBraces)},
                                  {QStringLiteral("displayName"), course->displayName()},
                                  {QStringLiteral("secondLine"), second},
                                  {QStringLiteral("teachersLine"), !names.isEmpty()}});
    }
    return result;
}

QVariantList MacCoursesWorkspace::lessons() const
{
    QVariantList result;
    if (!m_schedule)
        return result;
    const QLocale locale;
    for (const TindrelScheduleEvent *lesson : m_schedule->records<TindrelScheduleEvent>()) {
        const QDateTime start = lesson->startDate().toDateTime().toLocalTime();
        const QDateTime end = lesson->endDate().toDateTime().toLocalTime();
        result.append(QVariantMap{
            {QStringLiteral("title"), lesson->title()},
            {QStringLiteral("day"), locale.toString(start.date(), QLocale::LongFormat)},
            {QStringLiteral("time"), locale.toString(start.time(), QStringLiteral("HH:mm")) + QStringLiteral(" \u2013 ")
                                         + locale.toString(end.time(), QStringLiteral("HH:mm"))},
            {QStringLiteral("location"), lesson->location().value_or(QString())}});
    }
    return result;
}

QVariantList MacCoursesWorkspace::messages() const
{
    QVariantList result;
    if (!m_messages)
        return result;
    const QLocale locale;
    for (const TindrelMessage *message : m_messages->records<TindrelMessage>()) {
        const auto date = message->publishedDate();
        result.append(QVariantMap{
            {QStringLiteral("title"), message->title()},
            {QStringLiteral("sender"), message->senderName()},
            {QStringLiteral("preview"), message->bodyPreview()},
            {QStringLiteral("date"), date ? locale.toString(date->toDateTime().toLocalTime().date(), QLocale::ShortFormat) : QString()},
            {QStringLiteral("isUnread"), message->isUnread() && !message->locallyReadAt()}});
    }
    return result;
}

MacCourseDetail *MacCoursesWorkspace::detail(const QString &courseID)
{
    if (!m_detail)
        m_detail = new MacCourseDetail(m_courses, m_units, m_tasks, this);
    m_detail->setCourseID(courseID);
    return m_detail;
}
