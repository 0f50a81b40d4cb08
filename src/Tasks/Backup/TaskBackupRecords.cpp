#include "Tasks/Backup/TaskBackupRecords.h"

#include "Tasks/Backup/BackupJson.h"
#include "Tasks/Backup/RecordFieldJson.h"

#include <QtCore/QJsonArray>

using BackupJson::RecordReader;
using BackupJson::RecordWriter;

using RecordFieldJson::DateForm;

namespace {

template <typename Item>
std::vector<RecordWriter> arrayOf(const QList<Item> &items)
{
    std::vector<RecordWriter> array;
    array.reserve(size_t(items.size()));
    for (const Item &item : items)
        array.push_back(item.toJson());
    return array;
}

/** Every element must decode; one failure fails the list. */
template <typename Item>
std::optional<QList<Item>> listOf(const QJsonArray &array)
{
    QList<Item> items;
    items.reserve(array.size());
    for (const QJsonValue &element : array) {
        auto item = Item::fromJson(element);
        if (!item)
            return std::nullopt;
        items.append(std::move(*item));
    }
    return items;
}

} // namespace

#define TINDREL_DEFINE_FLAT_RECORD(Type, FIELDS)                                                   \
    RecordWriter Type::toJson() const                                                              \
    {                                                                                              \
        RecordWriter writer;                                                                       \
        writer.reserve(0 FIELDS(TINDREL_FIELD_JSON_COUNT));                                        \
        FIELDS(TINDREL_FIELD_JSON_WRITE)                                                           \
        return writer;                                                                             \
    }                                                                                              \
    std::optional<Type> Type::fromJson(const QJsonValue &value)                                    \
    {                                                                                              \
        RecordReader in(value);                                                                    \
        Type record;                                                                               \
        auto &values = record.values;                                                              \
        const DateForm dates = DateForm::text;                                                     \
        FIELDS(TINDREL_FIELD_JSON_READ)                                                            \
        if (!in.ok())                                                                              \
            return std::nullopt;                                                                   \
        return record;                                                                             \
    }

TINDREL_DEFINE_FLAT_RECORD(TindrelSubtaskBackupItem, TINDREL_SUBTASK_FIELDS)
TINDREL_DEFINE_FLAT_RECORD(TindrelResourceLinkBackupItem, TINDREL_RESOURCE_LINK_FIELDS)
TINDREL_DEFINE_FLAT_RECORD(TindrelCourseBackupItem, TINDREL_COURSE_FIELDS)
TINDREL_DEFINE_FLAT_RECORD(TindrelUnitBackupItem, TINDREL_UNIT_FIELDS)
TINDREL_DEFINE_FLAT_RECORD(TindrelTopicBackupItem, TINDREL_TOPIC_FIELDS)
TINDREL_DEFINE_FLAT_RECORD(TindrelAssessmentBackupItem, TINDREL_ASSESSMENT_FIELDS)

RecordWriter TindrelTaskBackupItem::toJson() const
{
    RecordWriter writer;
    writer.reserve(2 TINDREL_TASK_FIELDS(TINDREL_FIELD_JSON_COUNT));
    TINDREL_TASK_FIELDS(TINDREL_FIELD_JSON_WRITE)
    if (subtasks)
        writer.put(QLatin1StringView("subtasks"), arrayOf(*subtasks));
    if (resourceLinks)
        writer.put(QLatin1StringView("resourceLinks"), arrayOf(*resourceLinks));
    return writer;
}

std::optional<TindrelTaskBackupItem> TindrelTaskBackupItem::fromJson(const QJsonValue &value)
{
    RecordReader in(value);
    TindrelTaskBackupItem record;
    auto &values = record.values;
    const DateForm dates = DateForm::text;
    TINDREL_TASK_FIELDS(TINDREL_FIELD_JSON_READ)
    if (const auto array = in.optionalArray(QLatin1StringView("subtasks"))) {
        record.subtasks = listOf<TindrelSubtaskBackupItem>(*array);
        if (!record.subtasks)
            in.fail();
    }
    if (const auto array = in.optionalArray(QLatin1StringView("resourceLinks"))) {
        record.resourceLinks = listOf<TindrelResourceLinkBackupItem>(*array);
        if (!record.resourceLinks)
            in.fail();
    }
    if (!in.ok())
        return std::nullopt;
    return record;
}

RecordWriter TindrelTaskBackup::toJson() const
{
    RecordWriter writer;
    writer.put(QLatin1StringView("version"), version);
    writer.put(QLatin1StringView("exportedAt"), exportedAt);
    writer.put(QLatin1StringView("tasks"), arrayOf(tasks));
    writer.put(QLatin1StringView("courses"), arrayOf(courses));
    writer.put(QLatin1StringView("units"), arrayOf(units));
    writer.put(QLatin1StringView("topics"), arrayOf(topics));
    writer.put(QLatin1StringView("assessments"), arrayOf(assessments));
    return writer;
}

std::optional<TindrelTaskBackup> TindrelTaskBackup::fromJson(const QJsonValue &value)
{
    RecordReader in(value);
    TindrelTaskBackup backup;
    backup.version = in.integer(QLatin1StringView("version"));
    backup.exportedAt = in.date(QLatin1StringView("exportedAt"));
    const QJsonArray tasks = in.array(QLatin1StringView("tasks"));
    const QJsonArray courses = in.array(QLatin1StringView("courses"));
    const QJsonArray units = in.array(QLatin1StringView("units"));
    const QJsonArray topics = in.array(QLatin1StringView("topics"));
    const QJsonArray assessments = in.array(QLatin1StringView("assessments"));
    if (!in.ok())
        return std::nullopt;
    auto taskItems = listOf<TindrelTaskBackupItem>(tasks);
    auto courseItems = taskItems ? listOf<TindrelCourseBackupItem>(courses) : std::nullopt;
    auto unitItems = courseItems ? listOf<TindrelUnitBackupItem>(units) : std::nullopt;
    auto topicItems = unitItems ? listOf<TindrelTopicBackupItem>(topics) : std::nullopt;
    auto assessmentItems = topicItems ? listOf<TindrelAssessmentBackupItem>(assessments) : std::nullopt;
    if (!assessmentItems)
        return std::nullopt;
    backup.tasks = std::move(*taskItems);
    backup.courses = std::move(*courseItems);
    backup.units = std::move(*unitItems);
    backup.topics = std::move(*topicItems);
    backup.assessments = std::move(*assessmentItems);
    return backup;
}
