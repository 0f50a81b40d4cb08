#include "Tasks/BackupTextReader.h"

#include "Tasks/BackupJson.h"
#include "Tasks/RecordFieldJson.h"
#include "Tasks/TaskBackupRecords.h"

#include <QtCore/QVarLengthArray>

#include <simdjson.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include <sys/mman.h>

namespace BackupTextReader {

namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;
using RecordFieldJson::DateForm;

using Result = BackupResult<TindrelBackupContent>;

// Strings reach us validated: simdjson refuses bad UTF-8 and lone surrogate escapes while it
// parses, so every string of the parsed text is whole UTF-8 and this is its one conversion.
QString textOf(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

std::optional<QString> asString(element value)
{
    std::string_view text;
    if (value.get_string().get(text))
        return std::nullopt;
    return textOf(text);
}

std::optional<bool> asBool(element value)
{
    bool flag = false;
    if (value.get_bool().get(flag))
        return std::nullopt;
    return flag;
}

// QJsonDocument holds every number as a double, or as a 64-bit integer when it is one; these
// read both as it reads them.
std::optional<double> asNumber(element value)
{
    switch (value.type()) {
    case element_type::INT64:
        return double(int64_t(value));
    case element_type::UINT64:
        return double(uint64_t(value));
    case element_type::DOUBLE:
        return double(value);
    default:
        return std::nullopt;
    }
}

std::optional<qint64> asInteger(element value)
{
    switch (value.type()) {
    case element_type::INT64:
        return qint64(int64_t(value));
    case element_type::DOUBLE: {
        const double d = double(value);
        if (!std::isfinite(d) || std::trunc(d) != d || d < -9.2233720368547758e18 || d >= 9.2233720368547758e18)
            return std::nullopt;
        return qint64(d);
    }
    default: // a UINT64 is above the 64-bit signed range
        return std::nullopt;
    }
}

std::optional<std::string_view> asRawString(element value)
{
    std::string_view text;
    if (value.get_string().get(text))
        return std::nullopt;
    return text;
}

std::optional<Date> asDate(element value)
{
    const auto text = asRawString(value);
    return text ? BackupJson::parseDate(QUtf8StringView(text->data(), qsizetype(text->size()))) : std::nullopt;
}

std::optional<QUuid> asUuid(element value)
{
    const auto text = asRawString(value);
    return text ? BackupJson::parseUuid(QUtf8StringView(text->data(), qsizetype(text->size()))) : std::nullopt;
}

std::optional<QByteArray> asData(element value)
{
    const auto text = asRawString(value);
    if (!text || text->size() % 4 != 0)
        return std::nullopt;
    auto decoded = QByteArray::fromBase64Encoding(QByteArray::fromRawData(text->data(), qsizetype(text->size())),
                                                  QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return std::move(*decoded);
}

std::optional<simdjson::dom::array> asArray(element value)
{
    simdjson::dom::array array;
    if (value.get_array().get(array))
        return std::nullopt;
    return array;
}

std::optional<QStringList> asStringList(element value)
{
    const auto array = asArray(value);
    if (!array)
        return std::nullopt;
    QStringList list;
    list.reserve(qsizetype(array->size()));
    for (element item : *array) {
        auto text = asString(item);
        if (!text)
            return std::nullopt;
        list.append(std::move(*text));
    }
    return list;
}

std::optional<QList<QUuid>> asUuidList(element value)
{
    const auto array = asArray(value);
    if (!array)
        return std::nullopt;
    QList<QUuid> list;
    list.reserve(qsizetype(array->size()));
    for (element item : *array) {
        const auto id = asUuid(item);
        if (!id)
            return std::nullopt;
        list.append(*id);
    }
    return list;
}

/**
 * BackupJson::RecordReader over one object of the parsed text: the same typed reads and rules (a
 * required key missing, null or of another type fails the record, so does an optional key
 * present with another type). The members are looked up by binary search: the writer sorts its
 * keys, so nearly every object needs no sorting of its own.
 */
class TextRecordReader
{
public:
    explicit TextRecordReader(element value)
    {
        simdjson::dom::object object;
        if (value.get_object().get(object)) {
            m_ok = false;
            return;
        }
        bool sorted = true;
        for (const simdjson::dom::key_value_pair member : object) {
            if (!m_members.isEmpty() && !(m_members.back().key < member.key))
                sorted = false;
            m_members.append({member.key, member.value});
        }
        if (!sorted)
            std::stable_sort(m_members.begin(), m_members.end(),
                             [](const Member &a, const Member &b) { return a.key < b.key; });
    }

    [[nodiscard]] bool ok() const { return m_ok; }
    void fail() { m_ok = false; }
    [[nodiscard]] bool isEmpty() const { return m_members.isEmpty(); }

    /** The key's value, null included; of a repeated key the last, as QJsonDocument keeps it. */
    [[nodiscard]] std::optional<element> find(QLatin1StringView key) const
    {
        const std::string_view wanted(key.data(), size_t(key.size()));
        const auto after = std::upper_bound(m_members.begin(), m_members.end(), wanted,
                                            [](std::string_view k, const Member &m) { return k < m.key; });
        if (after == m_members.begin() || (after - 1)->key != wanted)
            return std::nullopt;
        return (after - 1)->value;
    }

    template <typename Convert>
    auto required(QLatin1StringView key, Convert convert) -> std::remove_cvref_t<decltype(*convert(element()))>
    {
        using T = std::remove_cvref_t<decltype(*convert(element()))>;
        if (!m_ok)
            return T{};
        const std::optional<element> value = find(key);
        auto converted = value && !value->is_null() ? convert(*value) : std::nullopt;
        if (!converted) {
            m_ok = false;
            return T{};
        }
        return std::move(*converted);
    }

    template <typename Convert>
    auto optional(QLatin1StringView key, Convert convert) -> decltype(convert(element()))
    {
        if (!m_ok)
            return std::nullopt;
        const std::optional<element> value = find(key);
        if (!value || value->is_null())
            return std::nullopt;
        auto converted = convert(*value);
        if (!converted)
            m_ok = false;
        return converted;
    }

    // The reads RecordFieldJson::read asks for.
    QString string(QLatin1StringView key) { return required(key, asString); }
    std::optional<QString> optionalString(QLatin1StringView key) { return optional(key, asString); }
    bool boolean(QLatin1StringView key) { return required(key, asBool); }
    std::optional<bool> optionalBoolean(QLatin1StringView key) { return optional(key, asBool); }
    qint64 integer(QLatin1StringView key) { return required(key, asInteger); }
    std::optional<qint64> optionalInteger(QLatin1StringView key) { return optional(key, asInteger); }
    double number(QLatin1StringView key) { return required(key, asNumber); }
    std::optional<double> optionalNumber(QLatin1StringView key) { return optional(key, asNumber); }
    Date date(QLatin1StringView key) { return required(key, asDate); }
    std::optional<Date> optionalDate(QLatin1StringView key) { return optional(key, asDate); }
    QUuid uuid(QLatin1StringView key) { return required(key, asUuid); }
    std::optional<QUuid> optionalUuid(QLatin1StringView key) { return optional(key, asUuid); }
    std::optional<QByteArray> optionalData(QLatin1StringView key) { return optional(key, asData); }
    QStringList stringList(QLatin1StringView key) { return required(key, asStringList); }
    std::optional<QStringList> optionalStringList(QLatin1StringView key) { return optional(key, asStringList); }
    QList<QUuid> uuidList(QLatin1StringView key) { return required(key, asUuidList); }
    std::optional<QList<QUuid>> optionalUuidList(QLatin1StringView key) { return optional(key, asUuidList); }
    std::optional<simdjson::dom::array> array(QLatin1StringView key)
    {
        if (!m_ok)
            return std::nullopt;
        const std::optional<element> value = find(key);
        auto converted = value ? asArray(*value) : std::nullopt;
        if (!converted)
            m_ok = false;
        return converted;
    }
    std::optional<simdjson::dom::array> optionalArray(QLatin1StringView key) { return optional(key, asArray); }

private:
    struct Member
    {
        std::string_view key;
        element value;
    };
    QVarLengthArray<Member, 64> m_members;
    bool m_ok = true;
};

#define TINDREL_DEFINE_TEXT_RECORD_READ(Type, FIELDS)                                              \
    bool readItem(element value, Type &record)                                                     \
    {                                                                                              \
        TextRecordReader in(value);                                                                \
        auto &values = record.values;                                                              \
        const DateForm dates = DateForm::text;                                                     \
        FIELDS(TINDREL_FIELD_JSON_READ)                                                            \
        return in.ok();                                                                            \
    }

TINDREL_DEFINE_TEXT_RECORD_READ(TindrelSubtaskBackupItem, TINDREL_SUBTASK_FIELDS)
TINDREL_DEFINE_TEXT_RECORD_READ(TindrelResourceLinkBackupItem, TINDREL_RESOURCE_LINK_FIELDS)
TINDREL_DEFINE_TEXT_RECORD_READ(TindrelCourseBackupItem, TINDREL_COURSE_FIELDS)
TINDREL_DEFINE_TEXT_RECORD_READ(TindrelUnitBackupItem, TINDREL_UNIT_FIELDS)
TINDREL_DEFINE_TEXT_RECORD_READ(TindrelTopicBackupItem, TINDREL_TOPIC_FIELDS)
TINDREL_DEFINE_TEXT_RECORD_READ(TindrelAssessmentBackupItem, TINDREL_ASSESSMENT_FIELDS)

/** Every element must read; one failure fails the list, as in TindrelTaskBackupItem::fromJson. */
template <typename Item>
std::optional<QList<Item>> listOf(const simdjson::dom::array &array)
{
    QList<Item> items;
    items.reserve(qsizetype(array.size()));
    for (element value : array) {
        Item item;
        if (!readItem(value, item))
            return std::nullopt;
        items.append(std::move(item));
    }
    return items;
}

bool readItem(element value, TindrelTaskBackupItem &record)
{
    TextRecordReader in(value);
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
    return in.ok();
}

/** Reads every record of the list and makes its object straight away; one bad record fails the list. */
template <typename Item, typename Make>
bool makeAll(const simdjson::dom::array &array, Make make)
{
    for (element value : array) {
        Item item;
        if (!readItem(value, item))
            return false;
        make(item);
    }
    return true;
}

/**
 * Asks the kernel to back the range with 2 MiB pages. The parser's buffers for a text of many
 * megabytes are fresh memory, and faulting them in 4 KiB at a time costs more than the parse
 * itself (many times more on a virtual machine); the advice cuts the faults by 512.
 */
void preferHugePages(const void *data, size_t bytes)
{
    constexpr uintptr_t huge = uintptr_t(2) << 20;
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + huge - 1) & ~(huge - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(huge - 1);
    if (data && end > begin)
        (void)madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
}

/** Sizes the parser for the text; for a large one its buffers (at least these sizes) are advised huge pages. */
void prepare(simdjson::dom::parser &parser, size_t capacity)
{
    constexpr size_t largeText = size_t(4) << 20;
    if (capacity < largeText || parser.allocate(capacity) != simdjson::SUCCESS)
        return;
    preferHugePages(parser.doc.tape.get(), capacity * sizeof(uint64_t));
    preferHugePages(parser.doc.string_buf.get(), capacity);
    if (parser.implementation)
        preferHugePages(parser.implementation->structural_indexes.get(), capacity * sizeof(uint32_t));
}

Result failed(TaskBackupError::Value error)
{
    return Failure{BackupFailure(error)};
}

} // namespace

static_assert(padding >= qsizetype(simdjson::SIMDJSON_PADDING));

std::optional<Result> content(const QByteArray &utf8, bool allowEmpty, const Calendar &calendar)
{
    // With the padding in the array's own allocation simdjson reads the text where it is; a copy
    // of many megabytes would cost more than the parse.
    simdjson::dom::parser parser;
    prepare(parser, size_t(utf8.size()));
    element root;
    if (const simdjson::error_code error = parser.parse(utf8.data(), size_t(utf8.size()), utf8.capacity() - utf8.size() < padding).get(root)) {
        // Bad strings (lone surrogates among them) are refused here; for the rest the general
        // reader decides, since it takes numbers simdjson does not.
        if (error == simdjson::STRING_ERROR)
            return failed(TaskBackupError::invalidJSONFormat);
        return std::nullopt;
    }
    if (!root.is_object())
        return failed(root.is_array() ? TaskBackupError::wrongBackupFile : TaskBackupError::invalidJSONFormat);

    // The checks of the general reader's envelope, in its order.
    TextRecordReader in(root);
    if (in.isEmpty() || (!in.find(QLatin1StringView("tasks")) && !in.find(QLatin1StringView("version"))))
        return failed(TaskBackupError::wrongBackupFile);
    const std::optional<element> versionValue = in.find(QLatin1StringView("version"));
    const std::optional<qint64> version = versionValue ? asInteger(*versionValue) : std::nullopt;
    if (!version || !in.find(QLatin1StringView("exportedAt")) || !in.find(QLatin1StringView("tasks")))
        return failed(TaskBackupError::missingTaskData);
    if (*version != TaskBackupCodec::formatVersion)
        return failed(TaskBackupError::unsupportedVersion);

    (void)in.integer(QLatin1StringView("version"));
    (void)in.date(QLatin1StringView("exportedAt"));
    const auto tasks = in.array(QLatin1StringView("tasks"));
    const auto courses = in.array(QLatin1StringView("courses"));
    const auto units = in.array(QLatin1StringView("units"));
    const auto topics = in.array(QLatin1StringView("topics"));
    const auto assessments = in.array(QLatin1StringView("assessments"));
    if (!in.ok())
        return failed(TaskBackupError::missingTaskData);

    TindrelBackupContent content;
    content.tasks.reserve(tasks->size());
    const bool decoded =
        makeAll<TindrelTaskBackupItem>(
            *tasks, [&](const TindrelTaskBackupItem &item) { content.tasks.push_back(item.task(calendar)); })
        && makeAll<TindrelCourseBackupItem>(
            *courses, [&](const TindrelCourseBackupItem &item) { content.courses.push_back(item.course()); })
        && makeAll<TindrelUnitBackupItem>(
            *units, [&](const TindrelUnitBackupItem &item) { content.units.push_back(item.unit()); })
        && makeAll<TindrelTopicBackupItem>(
            *topics, [&](const TindrelTopicBackupItem &item) { content.topics.push_back(item.topic()); })
        && makeAll<TindrelAssessmentBackupItem>(*assessments, [&](const TindrelAssessmentBackupItem &item) {
               content.assessments.push_back(item.assessment());
           });
    if (!decoded)
        return failed(TaskBackupError::missingTaskData);
    if (!allowEmpty && content.isEmpty())
        return failed(TaskBackupError::emptyBackup);
    return Result(std::move(content));
}

} // namespace BackupTextReader
