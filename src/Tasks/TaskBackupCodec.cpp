#include "Tasks/TaskBackupCodec.h"

#include "Models/ModelContext.h"
#include "Models/TindrelAssessment.h"
#include "Models/TindrelCourse.h"
#include "Models/TindrelResourceLink.h"
#include "Models/TindrelSubtask.h"
#include "Models/TindrelTask.h"
#include "Models/TindrelTopic.h"
#include "Models/TindrelUnit.h"
#include "Platform/Calendar.h"
#include "Tasks/BackupJson.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

BackupTask::BackupTask() = default;
BackupTask::BackupTask(BackupTask &&) noexcept = default;
BackupTask &BackupTask::operator=(BackupTask &&) noexcept = default;
BackupTask::~BackupTask()
{
    // Children first: each takes itself out of the task's list as it goes.
    resourceLinks.clear();
    subtasks.clear();
}

TindrelTask *BackupTask::insertInto(ModelContext &context)
{
    TindrelTask *inserted = context.insert(std::move(task));
    for (auto &subtask : subtasks) {
        if (subtask->task() != inserted)
            subtask->setTask(inserted);
        context.insert(std::move(subtask));
    }
    for (auto &link : resourceLinks) {
        if (link->task() != inserted)
            link->setTask(inserted);
        context.insert(std::move(link));
    }
    subtasks.clear();
    resourceLinks.clear();
    return inserted;
}

TindrelBackupContent::TindrelBackupContent() = default;
TindrelBackupContent::TindrelBackupContent(TindrelBackupContent &&) noexcept = default;
TindrelBackupContent &TindrelBackupContent::operator=(TindrelBackupContent &&) noexcept = default;
TindrelBackupContent::~TindrelBackupContent() = default;

bool TindrelBackupContent::isEmpty() const
{
    return tasks.empty() && courses.empty() && units.empty() && topics.empty() && assessments.empty();
}

QList<TindrelTask *> TindrelBackupContent::taskList() const
{
    QList<TindrelTask *> list;
    list.reserve(qsizetype(tasks.size()));
    for (const BackupTask &task : tasks)
        list.append(task.task.get());
    return list;
}

namespace TaskBackupCodec {

BackupResult<QString> json(const TindrelTaskBackup &backup)
{
    auto bytes = BackupJson::write(backup.toJson());
    if (!bytes)
        return Failure{bytes.error()};
    return QString::fromUtf8(*bytes);
}

BackupResult<QString> json(const QList<TindrelTask *> &tasks, const QList<TindrelCourse *> &courses,
                           const QList<TindrelUnit *> &units, const QList<TindrelTopic *> &topics,
                           const QList<TindrelAssessment *> &assessments)
{
    TindrelTaskBackup backup;
    backup.exportedAt = Date::now();
    backup.tasks.reserve(tasks.size());
    for (const TindrelTask *task : tasks)
        backup.tasks.append(TindrelTaskBackupItem::fromTask(*task));
    backup.courses.reserve(courses.size());
    for (const TindrelCourse *course : courses)
        backup.courses.append(TindrelCourseBackupItem::fromCourse(*course));
    backup.units.reserve(units.size());
    for (const TindrelUnit *unit : units)
        backup.units.append(TindrelUnitBackupItem::fromUnit(*unit));
    backup.topics.reserve(topics.size());
    for (const TindrelTopic *topic : topics)
        backup.topics.append(TindrelTopicBackupItem::fromTopic(*topic));
    backup.assessments.reserve(assessments.size());
    for (const TindrelAssessment *assessment : assessments)
        backup.assessments.append(TindrelAssessmentBackupItem::fromAssessment(*assessment));
    return json(backup);
}

BackupResult<TindrelTaskBackup> records(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (!QStringView(trimmed).isValidUtf16())
        return Failure{BackupFailure(TaskBackupError::unreadableFile)};
    const QByteArray bytes = trimmed.toUtf8();

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError || (!document.isObject() && !document.isArray()))
        return Failure{BackupFailure(TaskBackupError::invalidJSONFormat)};
    if (!document.isObject())
        return Failure{BackupFailure(TaskBackupError::wrongBackupFile)};
    const QJsonObject root = document.object();
    if (root.isEmpty()
        || (!root.contains(QLatin1StringView("tasks")) && !root.contains(QLatin1StringView("version"))))
        return Failure{BackupFailure(TaskBackupError::wrongBackupFile)};

    const auto version = BackupJson::integerValue(root.value(QLatin1StringView("version")));
    if (!version || !root.contains(QLatin1StringView("exportedAt")) || !root.contains(QLatin1StringView("tasks")))
        return Failure{BackupFailure(TaskBackupError::missingTaskData)};
    if (*version != formatVersion)
        return Failure{BackupFailure(TaskBackupError::unsupportedVersion)};

    auto backup = TindrelTaskBackup::fromJson(root);
    if (!backup)
        return Failure{BackupFailure(TaskBackupError::missingTaskData)};
    return std::move(*backup);
}

BackupResult<TindrelBackupContent> content(const QString &text, bool allowEmpty)
{
    auto backup = records(text);
    if (!backup)
        return Failure{backup.error()};

    const Calendar calendar = Calendar::current();
    TindrelBackupContent content;
    content.tasks.reserve(size_t(backup->tasks.size()));
    for (const TindrelTaskBackupItem &item : std::as_const(backup->tasks))
        content.tasks.push_back(item.task(calendar));
    for (const TindrelCourseBackupItem &item : std::as_const(backup->courses))
        content.courses.push_back(item.course());
    for (const TindrelUnitBackupItem &item : std::as_const(backup->units))
        content.units.push_back(item.unit());
    for (const TindrelTopicBackupItem &item : std::as_const(backup->topics))
        content.topics.push_back(item.topic());
    for (const TindrelAssessmentBackupItem &item : std::as_const(backup->assessments))
        content.assessments.push_back(item.assessment());

    if (!allowEmpty && content.isEmpty())
        return Failure{BackupFailure(TaskBackupError::emptyBackup)};
    return content;
}

BackupResult<std::vector<BackupTask>> tasks(const QString &text)
{
    auto decoded = content(text, false);
    if (!decoded)
        return Failure{decoded.error()};
    return std::move(decoded->tasks);
}

} // namespace TaskBackupCodec
