#include "TestMain.h"

#include "Models/RecordJson.h"
#include "Tasks/Backup/BackupJson.h"
#include "Tasks/Backup/ImportRecovery.h"
#include "Tasks/Backup/TaskBackupRecords.h"

#include <QtCore/QJsonDocument>
#include <QtTest/QTest>

#include <type_traits>

using namespace Qt::StringLiterals;

namespace {

// A value of each stored type that differs from any declared default; `i` keeps fields apart.
template <typename T>
T sample(int i, const T &def, FieldJson::Spec spec)
{
    if constexpr (std::is_same_v<T, bool>)
        return !def;
    else if constexpr (std::is_same_v<T, qint64>)
        return def + 7 + i;
    else if constexpr (std::is_same_v<T, double>)
        return def + 0.25 + i;
    else if constexpr (std::is_same_v<T, QString>)
        return u"text %1 ✓"_s.arg(i);
    else if constexpr (std::is_same_v<T, QUuid>)
        return QUuid::createUuid();
    else if constexpr (std::is_same_v<T, Date>)
        return Date(800000000.0 + i * 3600); // whole seconds: the backup text keeps no fraction
    else if constexpr (std::is_same_v<T, QByteArray>) {
        switch (spec.form) {
        case FieldJson::Form::stringList:
            return RecordJson::stringArray({u"first %1"_s.arg(i), u"second"_s});
        case FieldJson::Form::uuidList:
            return RecordJson::uuidArray({QUuid::createUuid(), QUuid::createUuid()});
        default:
            return QByteArray("bytes \x01\xff ") + QByteArray::number(i);
        }
    } else {
        return T(sample<typename T::value_type>(i, {}, spec));
    }
}

#define FILL_FIELD(name, setter, Type, def, json)                                                  \
    values.name = sample<Type>(Fields::name, std::remove_cvref_t<decltype(values)>{}.name, json);
#define COMPARE_FIELD(name, setter, Type, def, json)                                               \
    if (json.form == FieldJson::Form::none)                                                        \
        QVERIFY2(read.name == std::remove_cvref_t<decltype(values)>{}.name, #name);                 \
    else                                                                                           \
        QVERIFY2(read.name == values.name, #name);

template <typename Item>
std::optional<Item> throughBackupText(const Item &item)
{
    const auto text = BackupJson::write(item.toJson());
    if (!text)
        return std::nullopt;
    return Item::fromJson(QJsonDocument::fromJson(*text).object());
}

} // namespace

class tst_recordfields : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every field of every backed-up record type, set away from its default, comes back from the backup text.
    void everyFieldThroughTheBackupText()
    {
#define ROUND_TRIP(Item, Record, FIELDS)                                                           \
    {                                                                                              \
        using Fields = Record::Fields;                                                             \
        Item item;                                                                                 \
        auto &values = item.values;                                                                \
        FIELDS(FILL_FIELD)                                                                         \
        const auto back = throughBackupText(item);                                                 \
        QVERIFY2(back, #Item);                                                                     \
        const auto &read = back->values;                                                           \
        FIELDS(COMPARE_FIELD)                                                                      \
    }
        ROUND_TRIP(TindrelTaskBackupItem, TindrelTask, TINDREL_TASK_FIELDS)
        ROUND_TRIP(TindrelSubtaskBackupItem, TindrelSubtask, TINDREL_SUBTASK_FIELDS)
        ROUND_TRIP(TindrelResourceLinkBackupItem, TindrelResourceLink, TINDREL_RESOURCE_LINK_FIELDS)
        ROUND_TRIP(TindrelCourseBackupItem, TindrelCourse, TINDREL_COURSE_FIELDS)
        ROUND_TRIP(TindrelUnitBackupItem, TindrelUnit, TINDREL_UNIT_FIELDS)
        ROUND_TRIP(TindrelTopicBackupItem, TindrelTopic, TINDREL_TOPIC_FIELDS)
        ROUND_TRIP(TindrelAssessmentBackupItem, TindrelAssessment, TINDREL_ASSESSMENT_FIELDS)
#undef ROUND_TRIP
    }

    // The school's records, likewise, through the recovery snapshot.
    void everyFieldThroughTheRecoverySnapshot()
    {
        ImportRecovery::Snapshot snapshot;
        snapshot.content = u"{}"_s;
        snapshot.createdAt = Date(700000000.5);
        {
            using Fields = TindrelTeacher::Fields;
            TindrelTeacherValues values;
            TINDREL_TEACHER_FIELDS(FILL_FIELD)
            snapshot.teachers.append(values);
        }
        {
            using Fields = TindrelMessage::Fields;
            TindrelMessageValues values;
            TINDREL_MESSAGE_FIELDS(FILL_FIELD)
            snapshot.messages.append(values);
        }
        {
            using Fields = TindrelScheduleEvent::Fields;
            TindrelScheduleEventValues values;
            TINDREL_SCHEDULE_EVENT_FIELDS(FILL_FIELD)
            snapshot.lessons.append(values);
        }
        const auto bytes = snapshot.toJson();
        QVERIFY(bytes);
        const auto back = ImportRecovery::Snapshot::fromJson(*bytes);
        QVERIFY(back);
        QCOMPARE(back->createdAt, snapshot.createdAt);
        QCOMPARE(back->teachers.size(), 1);
        QCOMPARE(back->messages.size(), 1);
        QCOMPARE(back->lessons.size(), 1);
        {
            const TindrelTeacherValues &values = snapshot.teachers.first();
            const TindrelTeacherValues &read = back->teachers.first();
            TINDREL_TEACHER_FIELDS(COMPARE_FIELD)
        }
        {
            const TindrelMessageValues &values = snapshot.messages.first();
            const TindrelMessageValues &read = back->messages.first();
            TINDREL_MESSAGE_FIELDS(COMPARE_FIELD)
        }
        {
            const TindrelScheduleEventValues &values = snapshot.lessons.first();
            const TindrelScheduleEventValues &read = back->lessons.first();
            TINDREL_SCHEDULE_EVENT_FIELDS(COMPARE_FIELD)
        }
    }
};

TINDREL_TEST_MAIN(tst_recordfields)
#include "tst_recordfields.moc"
