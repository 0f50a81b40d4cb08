#include "Desktop/Workspaces/MacCoursesWorkspace.h"

#include "Models/LiveQueryModel.h"
#include "Tasks/Services/TaskServicesFollowing.h"
#include "Models/ModelContext.h"
#include "Models/TindrelCourse.h"
#include "Models/TindrelTask.h"
#include "Models/TindrelUnit.h"


MacCoursesWorkspace::MacCoursesWorkspace(QObject *parent) : QObject(parent) {}

void MacCoursesWorkspace::setServices(TaskServices *services)
{
    if (!TaskServicesFollowing::assign(m_services, services, this, &MacCoursesWorkspace::followContext))
        return;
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
    m_courses = m_units = m_tasks = nullptr;
    if (context) {
        m_courses = LiveQueryModel::create<TindrelCourse>(
            context, {}, [](const TindrelCourse &a, const TindrelCourse &b) { return a.displayName() < b.displayName(); },
            this);
        m_units = LiveQueryModel::create<TindrelUnit>(
            context, {}, [](const TindrelUnit &a, const TindrelUnit &b) { return a.title() < b.title(); }, this);
        m_tasks = LiveQueryModel::create<TindrelTask>(
            context, {}, [](const TindrelTask &a, const TindrelTask &b) { return a.createdDate() > b.createdDate(); },
            this);
        for (LiveQueryModel *model : {m_courses, m_units, m_tasks})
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

bool MacCoursesWorkspace::isImported(const QString &courseID) const
{
    const QUuid id(courseID);
    if (m_courses)
        for (const TindrelCourse *course : m_courses->records<TindrelCourse>())
            if (course->id() == id)
                return course->externalSource().has_value();
    return false;
}

MacCourseDetail *MacCoursesWorkspace::detail(const QString &courseID)
{
    if (!m_detail)
        m_detail = new MacCourseDetail(m_courses, m_units, m_tasks, this);
    m_detail->setCourseID(courseID);
    return m_detail;
}

#include "moc_MacCoursesWorkspace.cpp"
