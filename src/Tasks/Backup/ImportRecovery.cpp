#include "Tasks/Backup/ImportRecovery.h"

#include "Models/ModelContext.h"
#include "Models/TindrelAssessment.h"
#include "Models/TindrelCourse.h"
#include "Models/TindrelMessage.h"
#include "Models/TindrelResourceLink.h"
#include "Models/TindrelScheduleEvent.h"
#include "Models/TindrelSubtask.h"
#include "Models/TindrelTask.h"
#include "Models/TindrelTeacher.h"
#include "Models/TindrelTopic.h"
#include "Models/TindrelUnit.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/NotificationCenter.h"
#include "Platform/NotificationNames.h"
#include "Tasks/Backup/AutomaticTaskBackup.h"
#include "Tasks/Backup/BackupFiles.h"
#include "Tasks/Backup/BackupJson.h"
#include "Tasks/Backup/RecordFieldJson.h"
#include "Tasks/Backup/TaskBackupCodec.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <cmath>

using Snapshot = ImportRecovery::Snapshot;
using Ticket = ImportRecovery::Ticket;

namespace {

const QString fileName = QStringLiteral("LatestImport.json");

// The snapshot's own value forms: dates as seconds since 2001, identifiers upper-case.
class SnapshotWriter
{
public:
    void put(QLatin1StringView key, const QString &value) { m_object.insert(key, value); }
    void put(QLatin1StringView key, bool value) { m_object.insert(key, value); }
    void put(QLatin1StringView key, qint64 value) { m_object.insert(key, value); }
    void put(QLatin1StringView key, double value)
    {
        m_finite = m_finite && std::isfinite(value);
        m_object.insert(key, value);
    }
    void put(QLatin1StringView key, const QByteArray &value) { m_object.insert(key, QString::fromLatin1(value.toBase64())); }
    void put(QLatin1StringView key, const QUuid &value) { m_object.insert(key, BackupJson::uuidText(value)); }
    void put(QLatin1StringView key, Date value)
    {
        m_finite = m_finite && std::isfinite(value.secondsSinceReference());
        m_object.insert(key, value.secondsSinceReference());
    }
    void put(QLatin1StringView key, const QStringList &value) { m_object.insert(key, QJsonArray::fromStringList(value)); }
    void put(QLatin1StringView key, const QList<QUuid> &value)
    {
        QJsonArray array;
        for (const QUuid &id : value)
            array.append(BackupJson::uuidText(id));
        m_object.insert(key, array);
    }
    template <typename T>
    void put(QLatin1StringView key, const std::optional<T> &value)
    {
        if (value)
            put(key, *value);
    }
    [[nodiscard]] QJsonObject object() const { return m_object; }
    [[nodiscard]] bool finite() const { return m_finite; }

private:
    QJsonObject m_object;
    bool m_finite = true;
};

Date dateOf(BackupJson::RecordReader &in, QLatin1StringView key)
{
    return Date(in.number(key));
}

template <typename Record>
std::optional<QList<Record>> recordList(const QJsonArray &array,
                                        std::optional<Record> (*read)(const QJsonValue &))
{
    QList<Record> list;
    list.reserve(array.size());
    for (const QJsonValue &value : array) {
        auto record = read(value);
        if (!record)
            return std::nullopt;
        list.append(std::move(*record));
    }
    return list;
}

template <typename Values, void (*Read)(BackupJson::RecordReader &, Values &)>
std::optional<Values> readRecord(const QJsonValue &value)
{
    BackupJson::RecordReader in(value);
    Values values;
    Read(in, values);
    return in.ok() ? std::optional<Values>(std::move(values)) : std::nullopt;
}

// The snapshot writes and reads the school's records by their field lists, dates as seconds.
constexpr RecordFieldJson::DateForm dates = RecordFieldJson::DateForm::seconds;

void readTeacher(BackupJson::RecordReader &in, TindrelTeacherValues &values) { TINDREL_TEACHER_FIELDS(TINDREL_FIELD_JSON_READ) }
void readMessage(BackupJson::RecordReader &in, TindrelMessageValues &values) { TINDREL_MESSAGE_FIELDS(TINDREL_FIELD_JSON_READ) }
void readLesson(BackupJson::RecordReader &in, TindrelScheduleEventValues &values)
{
    TINDREL_SCHEDULE_EVENT_FIELDS(TINDREL_FIELD_JSON_READ)
}
void writeTeacher(SnapshotWriter &writer, const TindrelTeacherValues &values) { TINDREL_TEACHER_FIELDS(TINDREL_FIELD_JSON_WRITE) }
void writeMessage(SnapshotWriter &writer, const TindrelMessageValues &values) { TINDREL_MESSAGE_FIELDS(TINDREL_FIELD_JSON_WRITE) }
void writeLesson(SnapshotWriter &writer, const TindrelScheduleEventValues &values)
{
    TINDREL_SCHEDULE_EVENT_FIELDS(TINDREL_FIELD_JSON_WRITE)
}

BackupFailure storeFailure(const StoreError &error)
{
    return BackupFailure::other(error.description());
}

template <typename T>
const StoreError *errorOf(const StoreResult<T> &result)
{
    return result ? nullptr : &result.error();
}

QString normalizedFolder(const QString &filePath)
{
    return QDir::cleanPath(QFileInfo(filePath).absolutePath());
}

template <typename T>
StoreResult<void> removeAll(ModelContext &context)
{
    StoreResult<QList<T *>> records = context.fetch<T>();
    if (!records)
        return Failure{records.error()};
    context.remove(*records);
    return {};
}

/**
 * Marks every record for deletion, children before the records they refer to by identifier. A
 * type that cannot be read stops it with nothing marked, so no save can follow a partial read.
 */
BackupResult<void> deleteRecords(ModelContext &context)
{
    StoreResult<void> removed = removeAll<TindrelTask>(context);
    for (auto step : {removeAll<TindrelSubtask>, removeAll<TindrelResourceLink>, removeAll<TindrelAssessment>,
                      removeAll<TindrelTopic>, removeAll<TindrelUnit>, removeAll<TindrelCourse>,
                      removeAll<TindrelTeacher>, removeAll<TindrelMessage>, removeAll<TindrelScheduleEvent>}) {
        if (!removed)
            break;
        removed = step(context);
    }
    if (!removed) {
        context.rollback();
        return Failure{storeFailure(removed.error())};
    }
    return {};
}

} // namespace

std::optional<QByteArray> ImportRecovery::Snapshot::toJson() const
{
    bool finite = true;
    const auto arrayOf = [&finite](const auto &records, auto write) {
        QJsonArray array;
        for (const auto &record : records) {
            SnapshotWriter w;
            write(w, record);
            finite = finite && w.finite();
            array.append(w.object());
        }
        return array;
    };
    const QJsonArray teacherArray = arrayOf(teachers, writeTeacher);
    const QJsonArray messageArray = arrayOf(messages, writeMessage);
    const QJsonArray lessonArray = arrayOf(lessons, writeLesson);
    SnapshotWriter root;
    root.put(QLatin1StringView("content"), content);
    root.put(QLatin1StringView("createdAt"), createdAt);
    root.put(QLatin1StringView("subjects"), subjects);
    if (curriculum)
        root.put(QLatin1StringView("curriculum"), curriculum->rawValue());
    if (!finite || !root.finite())
        return std::nullopt;
    QJsonObject object = root.object();
    object.insert(QLatin1StringView("teachers"), teacherArray);
    object.insert(QLatin1StringView("messages"), messageArray);
    object.insert(QLatin1StringView("lessons"), lessonArray);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<ImportRecovery::Snapshot> ImportRecovery::Snapshot::fromJson(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    BackupJson::RecordReader in(document.object());
    Snapshot snapshot;
    snapshot.content = in.string(QLatin1StringView("content"));
    const QJsonArray teachers = in.array(QLatin1StringView("teachers"));
    const QJsonArray messages = in.array(QLatin1StringView("messages"));
    const QJsonArray lessons = in.array(QLatin1StringView("lessons"));
    snapshot.subjects = in.optionalStringList(QLatin1StringView("subjects"));
    const auto curriculum = in.optionalString(QLatin1StringView("curriculum"));
    snapshot.createdAt = dateOf(in, QLatin1StringView("createdAt"));
    if (!in.ok())
        return std::nullopt;
    if (curriculum) {
        snapshot.curriculum = Curriculum::fromRawValue(*curriculum);
        if (!snapshot.curriculum)
            return std::nullopt;
    }
    auto teacherRecords = recordList<TindrelTeacherValues>(teachers, readRecord<TindrelTeacherValues, readTeacher>);
    auto messageRecords = recordList<TindrelMessageValues>(messages, readRecord<TindrelMessageValues, readMessage>);
    auto lessonRecords = recordList<TindrelScheduleEventValues>(lessons, readRecord<TindrelScheduleEventValues, readLesson>);
    if (!teacherRecords || !messageRecords || !lessonRecords)
        return std::nullopt;
    snapshot.teachers = std::move(*teacherRecords);
    snapshot.messages = std::move(*messageRecords);
    snapshot.lessons = std::move(*lessonRecords);
    return snapshot;
}

ImportRecovery::ImportRecovery(QString applicationFolder, NotificationCenter *notifications,
                               std::shared_ptr<Clock> clock, std::function<Calendar()> calendar,
                               const AutomaticTaskBackup *automaticBackup, QObject *parent)
    : QObject(parent), m_applicationFolder(std::move(applicationFolder)), m_notifications(notifications),
      m_clock(std::move(clock)), m_calendar(std::move(calendar)), m_automaticBackup(automaticBackup)
{
}

Calendar ImportRecovery::calendar() const
{
    return m_calendar();
}

ImportRecovery::~ImportRecovery() = default;

QString ImportRecovery::url() const
{
    return QDir(m_applicationFolder).filePath(fileName);
}

bool ImportRecovery::isPersistent(const ModelContext &context)
{
    const QString path = context.storePath();
    return !path.isEmpty() && path != QLatin1StringView(":memory:") && !path.startsWith(QLatin1StringView("file::memory:"));
}

bool ImportRecovery::isLiveStore(const ModelContext &context) const
{
    return isPersistent(context) && normalizedFolder(context.storePath()) == normalizedFolder(url());
}

BackupResult<QByteArray> ImportRecovery::capture(ModelContext &context) const
{
    std::optional<LearningProfile> profile;
    if (isLiveStore(context) && m_services.loadProfile)
        profile = m_services.loadProfile();

    // A snapshot of a store that did not read whole would later restore the readable part only.
    auto tasks = context.fetch<TindrelTask>();
    auto courses = context.fetch<TindrelCourse>();
    auto units = context.fetch<TindrelUnit>();
    auto topics = context.fetch<TindrelTopic>();
    auto assessments = context.fetch<TindrelAssessment>();
    auto teachers = context.fetch<TindrelTeacher>();
    auto messages = context.fetch<TindrelMessage>();
    auto lessons = context.fetch<TindrelScheduleEvent>();
    for (const StoreError *error : {errorOf(tasks), errorOf(courses), errorOf(units), errorOf(topics),
                                    errorOf(assessments), errorOf(teachers), errorOf(messages), errorOf(lessons)})
        if (error)
            return Failure{storeFailure(*error)};
    auto content = TaskBackupCodec::json(*tasks, *courses, *units, *topics, *assessments, m_clock->now());
    if (!content)
        return Failure{content.error()};

    Snapshot snapshot;
    snapshot.content = *content;
    for (const TindrelTeacher *teacher : std::as_const(*teachers))
        snapshot.teachers.append(teacher->values());
    for (const TindrelMessage *message : std::as_const(*messages))
        snapshot.messages.append(message->values());
    for (const TindrelScheduleEvent *lesson : std::as_const(*lessons))
        snapshot.lessons.append(lesson->values());
    if (profile) {
        snapshot.subjects = profile->subjects;
        snapshot.curriculum = profile->curriculum;
    }
    snapshot.createdAt = m_clock->now();
    const auto bytes = snapshot.toJson();
    if (!bytes)
        return Failure{BackupFailure::other(QCoreApplication::translate(
            "ImportRecovery", "The recovery snapshot holds a date that cannot be written."))};
    return *bytes;
}

BackupResult<std::optional<ImportRecovery::Ticket>> ImportRecovery::begin(ModelContext &context) const
{
    if (!isPersistent(context))
        return std::optional<Ticket>();
    const QString destination = QDir(QFileInfo(context.storePath()).absolutePath()).filePath(fileName);
    auto bytes = capture(context);
    if (!bytes)
        return Failure{bytes.error()};
    std::optional<QByteArray> previous;
    if (QFileInfo::exists(destination)) {
        auto read = BackupFiles::readFile(destination);
        if (!read)
            return Failure{read.error()};
        previous = *read;
    }
    auto written = BackupFiles::writeAtomically(destination, *bytes);
    if (!written)
        return Failure{written.error()};
    return std::optional<Ticket>(Ticket{destination, previous});
}

void ImportRecovery::failed(const std::optional<Ticket> &ticket) const
{
    if (!ticket)
        return;
    const auto result = ticket->previous ? BackupFiles::writeAtomically(ticket->destination, *ticket->previous)
                                         : BackupFiles::removeFile(ticket->destination);
    if (!result && m_notifications)
        m_notifications->post(NotificationNames::taskPersistenceSaveFailed,
                              {{QStringLiteral("message"), result.error().localizedDescription()}});
}

BackupResult<ImportRecovery::Snapshot> ImportRecovery::restore(ModelContext &context,
                                                               const std::optional<QByteArray> &data) const
{
    QByteArray bytes;
    if (data) {
        bytes = *data;
    } else {
        auto read = BackupFiles::readFile(url());
        if (!read)
            return Failure{read.error()};
        bytes = *read;
    }
    auto snapshot = Snapshot::fromJson(bytes);
    if (!snapshot)
        return Failure{BackupFailure::other(QCoreApplication::translate(
            "ImportRecovery", "The recovery snapshot could not be read because it is damaged or incomplete."))};
    auto content = TaskBackupCodec::content(snapshot->content, true, calendar());
    if (!content)
        return Failure{content.error()};

    // One change per record type for the views, not one per field of every record.
    ModelContext::Batch batch(context);
    if (auto deleted = deleteRecords(context); !deleted)
        return Failure{deleted.error()};
    QList<TindrelTask *> restoredTasks;
    restoredTasks.reserve(qsizetype(content->tasks.size()));
    for (BackupTask &task : content->tasks)
        restoredTasks.append(task.insertInto(context));
    for (auto &course : content->courses)
        context.insert(std::move(course));
    for (auto &unit : content->units)
        context.insert(std::move(unit));
    for (auto &topic : content->topics)
        context.insert(std::move(topic));
    for (auto &assessment : content->assessments)
        context.insert(std::move(assessment));
    for (const TindrelTeacherValues &teacher : std::as_const(snapshot->teachers))
        context.insert(TindrelTeacher::fromValues(teacher));
    for (const TindrelMessageValues &message : std::as_const(snapshot->messages))
        context.insert(TindrelMessage::fromValues(message));
    for (const TindrelScheduleEventValues &lesson : std::as_const(snapshot->lessons))
        context.insert(TindrelScheduleEvent::fromValues(lesson));
    if (const auto saved = context.save(); !saved) {
        context.rollback();
        return Failure{storeFailure(saved.error())};
    }

    if (isLiveStore(context)) {
        if (m_services.forgetSchoolConnection)
            m_services.forgetSchoolConnection();
        if (m_services.forgetSchoolSignIn)
            m_services.forgetSchoolSignIn();
        if (m_services.reconcileReminders)
            m_services.reconcileReminders(restoredTasks);
        (void)BackupFiles::removeFile(url());
    }
    return std::move(*snapshot);
}

BackupResult<void> ImportRecovery::clear(ModelContext &context) const
{
    ModelContext::Batch batch(context);
    if (auto deleted = deleteRecords(context); !deleted)
        return deleted;
    if (const auto saved = context.save(); !saved) {
        context.rollback();
        return Failure{storeFailure(saved.error())};
    }
    if (!isLiveStore(context))
        return {};
    if (m_services.forgetSchoolConnection)
        m_services.forgetSchoolConnection();
    if (m_services.forgetSchoolSignIn)
        m_services.forgetSchoolSignIn();
    if (m_services.reconcileReminders)
        m_services.reconcileReminders({});
    if (auto removed = BackupFiles::removeFile(url()); !removed)
        return removed;
    return m_automaticBackup->clear();
}

#include "moc_ImportRecovery.cpp"
