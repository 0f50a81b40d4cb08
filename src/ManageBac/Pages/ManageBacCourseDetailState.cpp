#include "ManageBac/Pages/ManageBacCourseDetailState.h"

#include "ManageBac/Pages/ManageBacCourseContent.h"
#include "Models/LiveQueryModel.h"
#include "Models/TindrelCourse.h"
#include "Models/TindrelTask.h"
#include "Models/TindrelUnit.h"
#include "Theme/TindrelFormat.h"

ManageBacCourseDetailState::ManageBacCourseDetailState(QObject *parent)
    : ManageBacPageState(ManageBacPageState::tasks | ManageBacPageState::units | ManageBacPageState::courses, parent)
{
}

void ManageBacCourseDetailState::setCourseID(const QString &id)
{
    const QUuid uuid(id);
    if (uuid == m_courseID)
        return;
    m_courseID = uuid;
    Q_EMIT changed();
}

TindrelCourse *ManageBacCourseDetailState::course() const
{
    if (LiveQueryModel *model = query(ManageBacPageState::courses))
        for (TindrelCourse *course : model->records<TindrelCourse>())
            if (course->id() == m_courseID)
                return course;
    return nullptr;
}

QString ManageBacCourseDetailState::displayName() const
{
    const TindrelCourse *c = course();
    return c ? c->displayName() : QString();
}

QString ManageBacCourseDetailState::originalName() const
{
    const TindrelCourse *c = course();
    return c ? c->originalName() : QString();
}

QString ManageBacCourseDetailState::canonicalSubject() const
{
    const TindrelCourse *c = course();
    return c ? c->canonicalSubject() : QString();
}

QString ManageBacCourseDetailState::curriculumBadge() const
{
    const TindrelCourse *c = course();
    return c ? c->curriculum().badge() : QString();
}

QVariantMap ManageBacCourseDetailState::curriculumTint() const
{
    const TindrelCourse *c = course();
    return c ? c->curriculum().tint().toVariantMap() : QVariantMap();
}

QString ManageBacCourseDetailState::level() const
{
    const TindrelCourse *c = course();
    return c && c->level() ? c->level()->rawValue().toUpper() : QString();
}

QVariantList ManageBacCourseDetailState::teachers() const
{
    QVariantList result;
    if (const TindrelCourse *c = course())
        for (const ParsedTeacher &teacher : c->teachers())
            result.append(QVariantMap{{QStringLiteral("name"), teacher.name},
                                      {QStringLiteral("email"), teacher.email.value_or(QString())}});
    return result;
}

QList<TindrelTask *> ManageBacCourseDetailState::allTasks() const
{
    LiveQueryModel *model = query(ManageBacPageState::tasks);
    return model ? model->records<TindrelTask>() : QList<TindrelTask *>();
}

QList<TindrelTask *> ManageBacCourseDetailState::courseTasks() const
{
    const TindrelCourse *c = course();
    return c ? ManageBacCourseContent::courseTasks(*c, allTasks()) : QList<TindrelTask *>();
}

QList<TindrelUnit *> ManageBacCourseDetailState::courseUnits() const
{
    const TindrelCourse *c = course();
    LiveQueryModel *model = query(ManageBacPageState::units);
    return c && model ? ManageBacCourseContent::courseUnits(*c, model->records<TindrelUnit>()) : QList<TindrelUnit *>();
}

QVariantList ManageBacCourseDetailState::tasks() const
{
    QVariantList result;
    for (const TindrelTask *task : courseTasks())
        result.append(QVariantMap{{QStringLiteral("id"), task->id().toString(QUuid::WithoutBraces)},
                                  {QStringLiteral("title"), task->title()},
                                  {QStringLiteral("type"), task->type().title()}});
    return result;
}

QVariantList ManageBacCourseDetailState::units() const
{
    const QList<TindrelTask *> all = allTasks();
    QVariantList result;
    for (const TindrelUnit *unit : courseUnits()) {
        const double progress = ManageBacCourseContent::progress(*unit, all);
        result.append(QVariantMap{{QStringLiteral("id"), unit->id().toString(QUuid::WithoutBraces)},
                                  {QStringLiteral("title"), unit->title()},
                                  {QStringLiteral("source"), ManageBacCourseContent::progressSource(*unit)},
                                  {QStringLiteral("percent"), TindrelFormat::percent(progress, QLocale())},
                                  {QStringLiteral("progress"), std::clamp(progress, 0.0, 1.0)}});
    }
    return result;
}

#include "moc_ManageBacCourseDetailState.cpp"
