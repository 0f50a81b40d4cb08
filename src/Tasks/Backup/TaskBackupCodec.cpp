#include "Tasks/Backup/TaskBackupCodec.h"

#include "Models/ModelContext.h"
#include "Models/TindrelAssessment.h"
#include "Models/TindrelCourse.h"
#include "Models/TindrelResourceLink.h"
#include "Models/TindrelSubtask.h"
#include "Models/TindrelTask.h"
#include "Models/TindrelTopic.h"
#include "Models/TindrelUnit.h"
#include "Models/TindrelCalendarDay.h"
#include "Platform/Calendar.h"
#include "Tasks/Backup/BackupJson.h"
#include "Tasks/Backup/TaskBackupParser.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QStringDecoder>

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

namespace {

// Whole-text scans without an early exit, so that the compiler vectorises them.
bool isAscii(QByteArrayView bytes)
{
    uchar seen = 0;
    for (const char c : bytes)
        seen |= uchar(c);
    return seen < 0x80;
}

bool isAscii(QStringView text)
{
    char16_t seen = 0;
    for (const QChar c : text)
        seen |= c.unicode();
    return seen < 0x80;
}

/**
 * Writes the envelope with its keys in sorted order, each record's writer made, written and dropped
 * in turn: holding the writers of a whole backup at once costs more in allocation than the writing.
 */
class EnvelopeWriter
{
public:
    explicit EnvelopeWriter(qsizetype records) { m_out.reserve(records * 3000 + 256); }

    template <typename Range, typename ToWriter>
    bool list(QLatin1StringView key, const Range &items, ToWriter toWriter)
    {
        if (!m_ok)
            return false;
        keyText(key);
        if (items.isEmpty()) {
            m_out += "[]";
            return true;
        }
        m_out += '[';
        bool first = true;
        for (const auto &item : items) {
            if (!first)
                m_out += ',';
            first = false;
            m_out += "\n    ";
            if (!toWriter(item).writeTo(m_out, 2, m_failure)) {
                if (m_failure.key.isEmpty())
                    m_failure.key = QString(key);
                m_ok = false;
                return false;
            }
        }
        m_out += "\n  ]";
        return true;
    }

    void exportedAt(Date date)
    {
        keyText(QLatin1StringView("exportedAt"));
        m_out += '"';
        m_out += BackupJson::dateText(date).toLatin1();
        m_out += '"';
    }

    BackupResult<QString> finish(qint64 version)
    {
        if (!m_ok) {
            // Same failures as BackupJson::write.
            return Failure{BackupFailure::other(
                QCoreApplication::translate("BackupJson",
                                            "The value of “%1” is not a finite number and cannot be written.")
                    .arg(m_failure.key))};
        }
        keyText(QLatin1StringView("version"));
        m_out += QByteArray::number(version);
        m_out += "\n}";
        // Nearly always plain ASCII: the Latin-1 widening is vectorised, the UTF-8 decoder much slower.
        if (isAscii(QByteArrayView(m_out)))
            return QString::fromLatin1(m_out);
        return QString::fromUtf8(m_out);
    }

private:
    void keyText(QLatin1StringView key)
    {
        m_out += m_first ? "{\n  \"" : ",\n  \"";
        m_first = false;
        m_out.append(key.data(), key.size());
        m_out += "\" : ";
    }

    QByteArray m_out;
    BackupJson::RecordWriter::WriteFailure m_failure;
    bool m_first = true;
    bool m_ok = true;
};

} // namespace

BackupResult<QString> json(const TindrelTaskBackup &backup)
{
    EnvelopeWriter out(backup.tasks.size() + backup.courses.size() + backup.units.size() + backup.topics.size()
                       + backup.assessments.size());
    const auto toWriter = [](const auto &item) { return item.toJson(); };
    out.list(QLatin1StringView("assessments"), backup.assessments, toWriter);
    out.list(QLatin1StringView("courses"), backup.courses, toWriter);
    out.exportedAt(backup.exportedAt);
    out.list(QLatin1StringView("tasks"), backup.tasks, toWriter);
    out.list(QLatin1StringView("topics"), backup.topics, toWriter);
    out.list(QLatin1StringView("units"), backup.units, toWriter);
    return out.finish(backup.version);
}

BackupResult<QString> json(const QList<TindrelTask *> &tasks, const QList<TindrelCourse *> &courses,
                           const QList<TindrelUnit *> &units, const QList<TindrelTopic *> &topics,
                           const QList<TindrelAssessment *> &assessments, Date exportedAt)
{
    EnvelopeWriter out(tasks.size() + courses.size() + units.size() + topics.size() + assessments.size());
    out.list(QLatin1StringView("assessments"), assessments, [](const TindrelAssessment *assessment) {
        return TindrelAssessmentBackupItem::fromAssessment(*assessment).toJson();
    });
    out.list(QLatin1StringView("courses"), courses,
             [](const TindrelCourse *course) { return TindrelCourseBackupItem::fromCourse(*course).toJson(); });
    out.exportedAt(exportedAt);
    out.list(QLatin1StringView("tasks"), tasks,
             [](const TindrelTask *task) { return TindrelTaskBackupItem::fromTask(*task).toJson(); });
    out.list(QLatin1StringView("topics"), topics,
             [](const TindrelTopic *topic) { return TindrelTopicBackupItem::fromTopic(*topic).toJson(); });
    out.list(QLatin1StringView("units"), units,
             [](const TindrelUnit *unit) { return TindrelUnitBackupItem::fromUnit(*unit).toJson(); });
    return out.finish(formatVersion);
}

namespace {

// A "\ud800" escape parses into a text with no UTF-8 form, which no later backup could write: such a
// file is as unreadable as one with invalid UTF-8. Only a text holding a surrogate escape is walked.
bool mayEscapeSurrogate(QByteArrayView json)
{
    for (qsizetype at = json.indexOf("\\u"); at >= 0 && at + 3 < json.size(); at = json.indexOf("\\u", at + 2)) {
        const char high = json[at + 2];
        const char next = json[at + 3];
        if ((high == 'd' || high == 'D') && ((next >= '8' && next <= '9') || (next >= 'a' && next <= 'f')
                                              || (next >= 'A' && next <= 'F')))
            return true;
    }
    return false;
}

bool holdsOnlyUtf16(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return QStringView(value.toString()).isValidUtf16();
    case QJsonValue::Array:
        for (const QJsonValue &element : value.toArray()) {
            if (!holdsOnlyUtf16(element))
                return false;
        }
        return true;
    case QJsonValue::Object: {
        const QJsonObject object = value.toObject();
        for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
            if (!QStringView(it.key()).isValidUtf16() || !holdsOnlyUtf16(it.value()))
                return false;
        }
        return true;
    }
    default:
        return true;
    }
}

/** The checks of records() up to the version, in their order; the parsed envelope on success. */
std::optional<BackupFailure> envelope(const QString &text, QJsonObject &root)
{
    QJsonDocument document;
    {
        const QString trimmed = text.trimmed();
        QByteArray bytes;
        // A backup is nearly always plain ASCII, whose UTF-8 is its Latin-1: the vectorised conversion
        // is several times faster than the UTF-8 encoder on a text of many megabytes.
        if (isAscii(QStringView(trimmed))) {
            bytes = trimmed.toLatin1();
        } else {
            if (!QStringView(trimmed).isValidUtf16())
                return BackupFailure(TaskBackupError::unreadableFile);
            bytes = trimmed.toUtf8();
        }
        QJsonParseError parseError;
        document = QJsonDocument::fromJson(bytes, &parseError);
        if (parseError.error != QJsonParseError::NoError || (!document.isObject() && !document.isArray()))
            return BackupFailure(TaskBackupError::invalidJSONFormat);
        if (mayEscapeSurrogate(bytes)
            && !holdsOnlyUtf16(document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array())))
            return BackupFailure(TaskBackupError::unreadableFile);
    }
    if (!document.isObject())
        return BackupFailure(TaskBackupError::wrongBackupFile);
    root = document.object();
    if (root.isEmpty()
        || (!root.contains(QLatin1StringView("tasks")) && !root.contains(QLatin1StringView("version"))))
        return BackupFailure(TaskBackupError::wrongBackupFile);

    const auto version = BackupJson::integerValue(root.value(QLatin1StringView("version")));
    if (!version || !root.contains(QLatin1StringView("exportedAt")) || !root.contains(QLatin1StringView("tasks")))
        return BackupFailure(TaskBackupError::missingTaskData);
    if (*version != formatVersion)
        return BackupFailure(TaskBackupError::unsupportedVersion);
    return std::nullopt;
}

/** Decodes every record of the list and makes its object; one bad record fails the list. */
template <typename Item, typename Make>
bool makeAll(const QJsonArray &array, Make make)
{
    for (const QJsonValue &element : array) {
        const auto item = Item::fromJson(element);
        if (!item)
            return false;
        make(*item);
    }
    return true;
}

} // namespace

BackupResult<TindrelTaskBackup> records(const QString &text)
{
    QJsonObject root;
    if (auto failure = envelope(text, root))
        return Failure{std::move(*failure)};
    auto backup = TindrelTaskBackup::fromJson(root);
    if (!backup)
        return Failure{BackupFailure(TaskBackupError::missingTaskData)};
    return std::move(*backup);
}

namespace {

/** The general reader: Qt's parse, then each record from its QJsonObject. */
BackupResult<TindrelBackupContent> contentOfText(const QString &text, bool allowEmpty, const Calendar &calendar)
{
    QJsonObject root;
    if (auto failure = envelope(text, root))
        return Failure{std::move(*failure)};

    // As TindrelTaskBackup::fromJson, but each record becomes its object at once and is dropped, so
    // a large backup never holds all its records and all its objects together.
    BackupJson::RecordReader in{QJsonValue(root)};
    (void)in.integer(QLatin1StringView("version"));
    (void)in.date(QLatin1StringView("exportedAt"));
    const QJsonArray tasks = in.array(QLatin1StringView("tasks"));
    const QJsonArray courses = in.array(QLatin1StringView("courses"));
    const QJsonArray units = in.array(QLatin1StringView("units"));
    const QJsonArray topics = in.array(QLatin1StringView("topics"));
    const QJsonArray assessments = in.array(QLatin1StringView("assessments"));
    if (!in.ok())
        return Failure{BackupFailure(TaskBackupError::missingTaskData)};
    root = QJsonObject();

    TindrelBackupContent content;
    TindrelCalendarDays days(calendar);
    content.tasks.reserve(size_t(tasks.size()));
    const bool decoded =
        makeAll<TindrelTaskBackupItem>(
            tasks, [&](const TindrelTaskBackupItem &item) { content.tasks.push_back(item.task(days)); })
        && makeAll<TindrelCourseBackupItem>(
            courses, [&](const TindrelCourseBackupItem &item) { content.courses.push_back(item.course()); })
        && makeAll<TindrelUnitBackupItem>(
            units, [&](const TindrelUnitBackupItem &item) { content.units.push_back(item.unit()); })
        && makeAll<TindrelTopicBackupItem>(
            topics, [&](const TindrelTopicBackupItem &item) { content.topics.push_back(item.topic()); })
        && makeAll<TindrelAssessmentBackupItem>(assessments, [&](const TindrelAssessmentBackupItem &item) {
               content.assessments.push_back(item.assessment());
           });
    if (!decoded)
        return Failure{BackupFailure(TaskBackupError::missingTaskData)};

    if (!allowEmpty && content.isEmpty())
        return Failure{BackupFailure(TaskBackupError::emptyBackup)};
    return content;
}

/** The spaces QString::trimmed takes off that are ASCII. */
bool isAsciiSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

/**
 * What no single field rule shows: a place in a series before its first occurrence makes the
 * backup unreadable, as a record with a bad field does.
 */
BackupResult<TindrelBackupContent> checked(BackupResult<TindrelBackupContent> content)
{
    if (!content)
        return content;
    for (const BackupTask &made : content->tasks) {
        if (made.task->recurrenceSequence() < 0)
            return Failure{BackupFailure(TaskBackupError::missingTaskData)};
    }
    return content;
}

} // namespace

namespace {

BackupResult<TindrelBackupContent> readBytes(const QByteArray &utf8, bool allowEmpty, const Calendar &calendar)
{
    qsizetype begin = 0;
    qsizetype end = utf8.size();
    while (begin < end && isAsciiSpace(utf8[begin]))
        ++begin;
    while (end > begin && isAsciiSpace(utf8[end - 1]))
        --end;
    // A text that starts or ends with another character is not a backup, unless that character is a
    // space QString::trimmed knows: the general reader decides.
    if (begin == end || (uchar(utf8[begin]) < 0x80 && uchar(utf8[end - 1]) < 0x80)) {
        // data_ptr() only looks: nothing detaches or writes.
        const qsizetype readableAfter =
            utf8.size() - end + const_cast<QByteArray &>(utf8).data_ptr().freeSpaceAtEnd();
        if (auto parsed = TaskBackupParser::content(QByteArrayView(utf8.constData() + begin, end - begin),
                                                    readableAfter, allowEmpty, calendar))
            return std::move(*parsed);
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(utf8);
    // The bytes were read whole: they are simply not text, so not a backup.
    if (decoder.hasError())
        return Failure{BackupFailure(TaskBackupError::notBackupFile)};
    return contentOfText(text, allowEmpty, calendar);
}

BackupResult<TindrelBackupContent> readText(const QString &text, bool allowEmpty, const Calendar &calendar)
{
    if (isAscii(QStringView(text)))
        return readBytes(text.toLatin1(), allowEmpty, calendar);
    if (!QStringView(text).isValidUtf16())
        return Failure{BackupFailure(TaskBackupError::unreadableFile)};
    return readBytes(text.toUtf8(), allowEmpty, calendar);
}

} // namespace

BackupResult<TindrelBackupContent> content(const QByteArray &utf8, bool allowEmpty, const Calendar &calendar)
{
    return checked(readBytes(utf8, allowEmpty, calendar));
}

BackupResult<TindrelBackupContent> content(const QString &text, bool allowEmpty, const Calendar &calendar)
{
    return checked(readText(text, allowEmpty, calendar));
}

BackupResult<std::vector<BackupTask>> tasks(const QString &text, const Calendar &calendar)
{
    auto decoded = content(text, false, calendar);
    if (!decoded)
        return Failure{decoded.error()};
    return std::move(decoded->tasks);
}

} // namespace TaskBackupCodec
