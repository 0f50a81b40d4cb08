#include "ManageBac/ManageBacModels.h"
#include "ManageBac/ManageBacScanPayloads.h"

#include "Models/JsonText.h"
#include "Platform/Calendar.h"
#include "Platform/OneLineText.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

namespace {

/**
 * Reads the fields of one JSON object under the payload's rules. The first failure is kept (and
 * later reads give defaults), so a record reads its fields in order and checks once at the end.
 */
class FieldReader
{
public:
    FieldReader(const QJsonValue &json, QString path) : m_path(std::move(path))
    {
        if (json.isObject())
            m_object = json.toObject();
        else
            fail(m_path, QStringLiteral("expected an object"));
    }

    [[nodiscard]] bool failed() const { return m_error.has_value(); }
    [[nodiscard]] const ManageBacDecodingError &error() const { return *m_error; }
    void fail(const QString &path, const QString &problem)
    {
        if (!m_error)
            m_error = ManageBacDecodingError{path, problem};
    }
    void fail(const ManageBacDecodingError &error)
    {
        if (!m_error)
            m_error = error;
    }
    [[nodiscard]] QString pathOf(const char *key) const
    {
        return m_path.isEmpty() ? QString::fromLatin1(key) : m_path + u'.' + QString::fromLatin1(key);
    }

    /** The value of a required key; undefined (and a failure) when missing or null. */
    QJsonValue required(const char *key)
    {
        const QJsonValue value = m_object.value(QLatin1StringView(key));
        if (value.isUndefined())
            fail(pathOf(key), QStringLiteral("required field is missing"));
        else if (value.isNull())
            fail(pathOf(key), QStringLiteral("required field is null"));
        return failed() ? QJsonValue(QJsonValue::Undefined) : value;
    }
    /** The value of an optional key; undefined when missing or null. */
    QJsonValue optional(const char *key) const
    {
        const QJsonValue value = m_object.value(QLatin1StringView(key));
        return value.isNull() ? QJsonValue(QJsonValue::Undefined) : value;
    }

    QString requiredText(const char *key) { return asText(required(key), key).value_or(QString()); }
    // The site's words for people, courses and pages are shown on one line: control and direction
    // characters go as they come in, by the rule the notifications use.
    QString requiredLine(const char *key) { return OneLineText::cleaned(requiredText(key)); }
    std::optional<QString> optionalLine(const char *key)
    {
        const std::optional<QString> text = optionalText(key);
        return text ? std::optional(OneLineText::cleaned(*text)) : std::nullopt;
    }
    QStringList lines(const char *key)
    {
        QStringList out = texts(key);
        for (QString &text : out)
            text = OneLineText::cleaned(text);
        return out;
    }
    std::optional<QString> optionalText(const char *key) { return asText(optional(key), key); }
    bool flag(const char *key) { return asFlag(required(key), key).value_or(false); }
    std::optional<bool> optionalFlag(const char *key) { return asFlag(optional(key), key); }
    std::optional<double> optionalNumber(const char *key) { return asNumber(optional(key), key); }
    qint64 count(const char *key)
    {
        const QJsonValue value = required(key);
        if (failed())
            return 0;
        const auto number = JsonText::integer(value);
        if (!number)
            fail(pathOf(key), QStringLiteral("expected an integer"));
        return number.value_or(0);
    }
    std::optional<Date> optionalDate(const char *key)
    {
        const auto seconds = asNumber(optional(key), key);
        return seconds ? std::optional<Date>(Date(*seconds)) : std::nullopt;
    }
    QStringList texts(const char *key)
    {
        const QJsonValue value = required(key);
        QStringList out;
        if (failed())
            return out;
        if (!value.isArray()) {
            fail(pathOf(key), QStringLiteral("expected a list of texts"));
            return out;
        }
        const QJsonArray array = value.toArray();
        for (qsizetype i = 0; i < array.size(); ++i) {
            if (!array.at(i).isString()) {
                fail(pathOf(key) + u'[' + QString::number(i) + u']', QStringLiteral("expected a text"));
                return {};
            }
            out.append(array.at(i).toString());
        }
        return out;
    }
    /** A required list of records, each decoded by `decode` under "key[i]". */
    template <typename T, typename Decode>
    QList<T> list(const char *key, Decode decode)
    {
        const QJsonValue value = required(key);
        QList<T> out;
        if (failed())
            return out;
        if (!value.isArray()) {
            fail(pathOf(key), QStringLiteral("expected a list"));
            return out;
        }
        const QJsonArray array = value.toArray();
        out.reserve(array.size());
        for (qsizetype i = 0; i < array.size(); ++i) {
            auto record = decode(array.at(i), pathOf(key) + u'[' + QString::number(i) + u']');
            if (!record) {
                fail(record.error());
                return {};
            }
            out.append(std::move(*record));
        }
        return out;
    }
    /** An optional record, decoded by `decode` under "key". */
    template <typename T, typename Decode>
    std::optional<T> optionalRecord(const char *key, Decode decode)
    {
        const QJsonValue value = optional(key);
        if (value.isUndefined() || failed())
            return std::nullopt;
        auto record = decode(value, pathOf(key));
        if (!record) {
            fail(record.error());
            return std::nullopt;
        }
        return std::move(*record);
    }

private:
    std::optional<QString> asText(const QJsonValue &value, const char *key)
    {
        if (value.isUndefined() || failed())
            return std::nullopt;
        if (!value.isString()) {
            fail(pathOf(key), QStringLiteral("expected a text"));
            return std::nullopt;
        }
        return value.toString();
    }
    std::optional<bool> asFlag(const QJsonValue &value, const char *key)
    {
        if (value.isUndefined() || failed())
            return std::nullopt;
        if (!value.isBool()) {
            fail(pathOf(key), QStringLiteral("expected true or false"));
            return std::nullopt;
        }
        return value.toBool();
    }
    std::optional<double> asNumber(const QJsonValue &value, const char *key)
    {
        if (value.isUndefined() || failed())
            return std::nullopt;
        if (!value.isDouble()) {
            fail(pathOf(key), QStringLiteral("expected a number"));
            return std::nullopt;
        }
        return value.toDouble();
    }

    QString m_path;
    QJsonObject m_object;
    std::optional<ManageBacDecodingError> m_error;
};

template <typename T>
ManageBacDecoded<T> finish(const FieldReader &reader, T &&value)
{
    if (reader.failed())
        return Failure{reader.error()};
    return std::forward<T>(value);
}

ManageBacDecoded<QJsonValue> parseDocument(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        return Failure{ManageBacDecodingError{QString(), QStringLiteral("not JSON: ") + error.errorString()}};
    if (!document.isObject())
        return Failure{ManageBacDecodingError{QString(), QStringLiteral("expected an object")}};
    return QJsonValue(document.object());
}

ManageBacDecoded<ManageBacAttendanceOverview> overviewFromJson(const QJsonValue &json, const QString &path)
{
    FieldReader r(json, path);
    ManageBacAttendanceOverview overview;
    overview.present = r.count("present");
    overview.late = r.count("late");
    overview.absent = r.count("absent");
    overview.unrecorded = r.count("unrecorded");
    overview.periodStart = r.optionalText("periodStart");
    overview.periodEnd = r.optionalText("periodEnd");
    return finish(r, std::move(overview));
}

} // namespace

std::optional<ManageBacRemoteTaskStatus> ManageBacRemoteTaskStatus::fromRawValue(QStringView raw)
{
    for (Value value : {upcoming, past, overdue, completed, incomplete, unknown}) {
        if (ManageBacRemoteTaskStatus(value).rawValue() == raw)
            return ManageBacRemoteTaskStatus(value);
    }
    return std::nullopt;
}

QString ManageBacRemoteTaskStatus::rawValue() const
{
    switch (m_value) {
    case upcoming: return QStringLiteral("upcoming");
    case past: return QStringLiteral("past");
    case overdue: return QStringLiteral("overdue");
    case completed: return QStringLiteral("completed");
    case incomplete: return QStringLiteral("incomplete");
    case unknown: return QStringLiteral("unknown");
    }
    return {};
}

ManageBacDecoded<ManageBacCourseRecord> ManageBacCourseRecord::fromJson(const QJsonValue &json, const QString &path)
{
    FieldReader r(json, path);
    ManageBacCourseRecord record;
    record.remoteIdentifier = r.requiredText("remoteIdentifier");
    record.name = r.requiredLine("name");
    record.teacherNames = r.lines("teacherNames");
    record.detailURL = r.optionalText("detailURL");
    record.programmeText = r.optionalLine("programmeText");
    return finish(r, std::move(record));
}

ManageBacDecoded<ManageBacUnitRecord> ManageBacUnitRecord::fromJson(const QJsonValue &json, const QString &path)
{
    FieldReader r(json, path);
    ManageBacUnitRecord record;
    record.remoteIdentifier = r.requiredText("remoteIdentifier");
    record.courseIdentifier = r.requiredText("courseIdentifier");
    record.title = r.requiredLine("title");
    record.detailURL = r.optionalText("detailURL");
    record.startDateText = r.optionalText("startDateText");
    record.endDateText = r.optionalText("endDateText");
    record.officialProgress = r.optionalNumber("officialProgress");
    record.teacherNames = r.lines("teacherNames");
    return finish(r, std::move(record));
}

ManageBacDecoded<ManageBacTaskRecord> ManageBacTaskRecord::fromJson(const QJsonValue &json, const QString &path)
{
    FieldReader r(json, path);
    ManageBacTaskRecord record;
    record.remoteIdentifier = r.requiredText("remoteIdentifier");
    record.title = r.requiredLine("title");
    record.subject = r.requiredLine("subject");
    record.deadlineText = r.optionalText("deadlineText");
    record.detailURL = r.optionalText("detailURL");
    record.sourceView = r.requiredText("sourceView");
    record.courseIdentifier = r.optionalText("courseIdentifier");
    record.unitIdentifier = r.optionalText("unitIdentifier");
    const QString status = r.requiredText("remoteStatus");
    if (!r.failed()) {
        if (const auto known = ManageBacRemoteTaskStatus::fromRawValue(status))
            record.remoteStatus = *known;
        else
            r.fail(r.pathOf("remoteStatus"), QStringLiteral("unknown status \"%1\"").arg(status));
    }
    record.remoteGradeText = r.optionalText("remoteGradeText");
    record.remoteScoreEarned = r.optionalNumber("remoteScoreEarned");
    record.remoteScorePossible = r.optionalNumber("remoteScorePossible");
    record.statusIsAuthoritative = r.optionalFlag("statusIsAuthoritative");
    record.assessmentIsAuthoritative = r.optionalFlag("assessmentIsAuthoritative");
    record.instructions = r.optionalText("instructions");
    record.instructionsFromDetail = r.optionalFlag("instructionsFromDetail");
    record.instructionsCheckedAt = r.optionalDate("instructionsCheckedAt");
    return finish(r, std::move(record));
}

ManageBacDecoded<ManageBacMessageRecord> ManageBacMessageRecord::fromJson(const QJsonValue &json, const QString &path)
{
    FieldReader r(json, path);
    ManageBacMessageRecord record;
    record.remoteIdentifier = r.requiredText("remoteIdentifier");
    record.title = r.requiredLine("title");
    record.bodyPreview = r.requiredLine("bodyPreview");
    record.senderName = r.requiredLine("senderName");
    record.publishedDateText = r.optionalText("publishedDateText");
    record.isUnread = r.flag("isUnread");
    record.courseIdentifier = r.optionalText("courseIdentifier");
    record.detailURL = r.optionalText("detailURL");
    return finish(r, std::move(record));
}

ManageBacDecoded<ManageBacScheduleRecord> ManageBacScheduleRecord::fromJson(const QJsonValue &json,
                                                                             const QString &path)
{
    FieldReader r(json, path);
    ManageBacScheduleRecord record;
    record.remoteIdentifier = r.requiredText("remoteIdentifier");
    record.title = r.requiredLine("title");
    record.courseIdentifier = r.optionalText("courseIdentifier");
    record.startDateText = r.requiredText("startDateText");
    record.endDateText = r.requiredText("endDateText");
    record.location = r.optionalLine("location");
    record.teacherNames = r.lines("teacherNames");
    record.attendanceStatus = r.optionalText("attendanceStatus");
    record.detailURL = r.optionalText("detailURL");
    return finish(r, std::move(record));
}

ManageBacDecoded<ManageBacScheduleCoverage> ManageBacScheduleCoverage::fromJson(const QJsonValue &json,
                                                                                 const QString &path)
{
    FieldReader r(json, path);
    ManageBacScheduleCoverage coverage;
    coverage.start = r.requiredText("start");
    coverage.end = r.requiredText("end");
    coverage.isComplete = r.flag("isComplete");
    return finish(r, std::move(coverage));
}

ManageBacDecoded<ManageBacTaskCoverage> ManageBacTaskCoverage::fromJson(const QJsonValue &json, const QString &path)
{
    FieldReader r(json, path);
    ManageBacTaskCoverage coverage;
    coverage.views = r.texts("views");
    coverage.courseIdentifiers = r.texts("courseIdentifiers");
    coverage.partialCourseList = r.optionalFlag("partialCourseList").value_or(false);
    return finish(r, std::move(coverage));
}

ManageBacDecoded<ManageBacScanPayload> ManageBacScanPayload::fromJson(const QByteArray &json)
{
    const auto root = parseDocument(json);
    if (!root)
        return Failure{root.error()};
    FieldReader r(*root, QString());
    ManageBacScanPayload payload;
    payload.records = r.list<ManageBacTaskRecord>("records", &ManageBacTaskRecord::fromJson);
    payload.pageRecognized = r.flag("pageRecognized");
    return finish(r, std::move(payload));
}

ManageBacDecoded<ManageBacSyncSnapshot> ManageBacSyncSnapshot::fromJson(const QByteArray &json)
{
    const auto root = parseDocument(json);
    if (!root)
        return Failure{root.error()};
    FieldReader r(*root, QString());
    ManageBacSyncSnapshot snapshot;
    snapshot.schoolHost = r.requiredText("schoolHost");
    snapshot.programmeText = r.optionalLine("programmeText");
    snapshot.courses = r.list<ManageBacCourseRecord>("courses", &ManageBacCourseRecord::fromJson);
    snapshot.units = r.list<ManageBacUnitRecord>("units", &ManageBacUnitRecord::fromJson);
    snapshot.tasks = r.list<ManageBacTaskRecord>("tasks", &ManageBacTaskRecord::fromJson);
    snapshot.messages = r.list<ManageBacMessageRecord>("messages", &ManageBacMessageRecord::fromJson);
    snapshot.schedule = r.list<ManageBacScheduleRecord>("schedule", &ManageBacScheduleRecord::fromJson);
    snapshot.attendanceOverview = r.optionalRecord<ManageBacAttendanceOverview>("attendanceOverview", &overviewFromJson);
    snapshot.scheduleCoverage =
        r.optionalRecord<ManageBacScheduleCoverage>("scheduleCoverage", &ManageBacScheduleCoverage::fromJson);
    snapshot.taskCoverage = r.optionalRecord<ManageBacTaskCoverage>("taskCoverage", &ManageBacTaskCoverage::fromJson);
    return finish(r, std::move(snapshot));
}

std::optional<Date> ManageBacTaskRecord::deadline(const Calendar &calendar) const
{
    if (!deadlineText || deadlineText->isEmpty())
        return std::nullopt;
    return ManageBacDateParser::date(*deadlineText, calendar);
}

QString ManageBacTaskRecord::stableIdentifier() const
{
    if (!remoteIdentifier.isEmpty())
        return remoteIdentifier;
    const QString joined =
        QStringList{sourceView, title, subject, deadlineText.value_or(QString())}.join(u'|');
    return QString::fromLatin1(QCryptographicHash::hash(joined.toUtf8(), QCryptographicHash::Sha256).toHex());
}

TaskType ManageBacTaskRecord::inferredType() const
{
    const QString lowered = title.toLower();
    static const QRegularExpression wordPattern(QStringLiteral(R"([\p{L}\p{N}]+)"));
    QSet<QString> words;
    for (auto it = wordPattern.globalMatch(lowered); it.hasNext();)
        words.insert(it.next().captured());
    const auto contains = [&lowered](const char16_t *phrase) { return lowered.contains(QStringView(phrase)); };
    const auto hasWord = [&words](const char16_t *w) { return words.contains(QString::fromUtf16(w)); };

    if (contains(u"extended essay") || hasWord(u"ee"))
        return TaskType::ee;
    if (contains(u"theory of knowledge") || hasWord(u"tok"))
        return TaskType::tok;
    if (hasWord(u"cas"))
        return TaskType::cas;
    if (contains(u"internal assessment") || hasWord(u"ia"))
        return TaskType::ia;
    if (contains(u"exam") || contains(u"test") || contains(u"mock"))
        return TaskType::exam;
    if (contains(u"revision") || contains(u"review"))
        return TaskType::revision;
    if (contains(u"lab") || contains(u"practical"))
        return TaskType::practical;
    return TaskType::assignment;
}

std::optional<ManageBacDateInterval> ManageBacScheduleCoverage::interval(const Calendar &calendar) const
{
    if (!isComplete)
        return std::nullopt;
    const auto from = ManageBacDateParser::date(start, calendar);
    const auto to = ManageBacDateParser::date(end, calendar);
    if (!from || !to || !(*to > *from) || to->secondsSince(*from) > 691200.0)
        return std::nullopt;
    return ManageBacDateInterval{*from, *to};
}

bool ManageBacTaskCoverage::coversTask(const std::optional<QString> &courseIdentifier, const QStringList &listedCourses) const
{
    for (const char16_t *view : {u"upcoming", u"past", u"overdue"}) {
        if (!views.contains(QString::fromUtf16(view)))
            return false;
    }
    // A course the student no longer takes has no page left to list the task on.
    return !courseIdentifier || courseIdentifiers.contains(*courseIdentifier)
           || (!partialCourseList && !listedCourses.contains(*courseIdentifier));
}

// The page scripts' answers.

namespace {

template <typename T, typename Decode>
ManageBacDecoded<QList<T>> decodedList(const QJsonValue &json, Decode decode)
{
    if (!json.isArray())
        return Failure{ManageBacDecodingError{QString(), QStringLiteral("expected a list")}};
    QList<T> out;
    const QJsonArray array = json.toArray();
    for (qsizetype i = 0; i < array.size(); ++i) {
        auto item = decode(array.at(i), u'[' + QString::number(i) + u']');
        if (!item)
            return Failure{item.error()};
        out.append(std::move(*item));
    }
    return out;
}

ManageBacDecoded<ManageBacCourseDetailPayload> courseDetailFromJson(const QJsonValue &json, const QString &path)
{
    FieldReader r(json, path);
    ManageBacCourseDetailPayload payload;
    payload.courseIdentifier = r.requiredText("courseIdentifier");
    payload.programmeText = r.optionalLine("programmeText");
    payload.teacherNames = r.lines("teacherNames");
    payload.units = r.list<ManageBacUnitRecord>("units", &ManageBacUnitRecord::fromJson);
    return finish(r, std::move(payload));
}

ManageBacDecoded<ManageBacBatchTaskScanResult> batchTaskFromJson(const QJsonValue &json, const QString &path)
{
    FieldReader r(json, path);
    ManageBacBatchTaskScanResult result;
    result.index = r.count("index");
    result.pageRecognized = r.flag("pageRecognized");
    result.records = r.list<ManageBacTaskRecord>("records", &ManageBacTaskRecord::fromJson);
    return finish(r, std::move(result));
}

ManageBacDecoded<ManageBacInstructionBatchResult> instructionResultFromJson(const QJsonValue &json, const QString &path)
{
    FieldReader r(json, path);
    ManageBacInstructionBatchResult result;
    result.url = r.requiredText("url");
    result.instructions = r.optionalText("instructions");
    return finish(r, std::move(result));
}

} // namespace

ManageBacDecoded<ManageBacCourseScanPayload> ManageBacCourseScanPayload::fromJson(const QJsonValue &json)
{
    FieldReader r(json, QString());
    ManageBacCourseScanPayload payload;
    payload.programmeText = r.optionalLine("programmeText");
    payload.courses = r.list<ManageBacCourseRecord>("courses", &ManageBacCourseRecord::fromJson);
    payload.listedCourseCount = r.optionalNumber("listedCourseCount");
    return finish(r, std::move(payload));
}

ManageBacDecoded<QList<ManageBacCourseDetailPayload>> ManageBacCourseDetailPayload::listFromJson(const QJsonValue &json)
{
    return decodedList<ManageBacCourseDetailPayload>(json, &courseDetailFromJson);
}

ManageBacDecoded<QList<ManageBacBatchTaskScanResult>> ManageBacBatchTaskScanResult::listFromJson(const QJsonValue &json)
{
    return decodedList<ManageBacBatchTaskScanResult>(json, &batchTaskFromJson);
}

ManageBacDecoded<QList<ManageBacInstructionBatchResult>> ManageBacInstructionBatchResult::listFromJson(const QJsonValue &json)
{
    return decodedList<ManageBacInstructionBatchResult>(json, &instructionResultFromJson);
}

ManageBacDecoded<ManageBacWorkspaceScanPayload> ManageBacWorkspaceScanPayload::fromJson(const QJsonValue &json)
{
    FieldReader r(json, QString());
    ManageBacWorkspaceScanPayload payload;
    payload.messages = r.list<ManageBacMessageRecord>("messages", &ManageBacMessageRecord::fromJson);
    payload.schedule = r.list<ManageBacScheduleRecord>("schedule", &ManageBacScheduleRecord::fromJson);
    payload.attendanceOverview = r.optionalRecord<ManageBacAttendanceOverview>("attendanceOverview", &overviewFromJson);
    payload.scheduleCoverage =
        r.optionalRecord<ManageBacScheduleCoverage>("scheduleCoverage", &ManageBacScheduleCoverage::fromJson);
    return finish(r, std::move(payload));
}

ManageBacDecoded<ManageBacScanPayload> manageBacScanPayload(const QJsonValue &json)
{
    FieldReader r(json, QString());
    ManageBacScanPayload payload;
    payload.records = r.list<ManageBacTaskRecord>("records", &ManageBacTaskRecord::fromJson);
    payload.pageRecognized = r.flag("pageRecognized");
    return finish(r, std::move(payload));
}
