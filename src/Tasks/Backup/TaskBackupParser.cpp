#include "Tasks/Backup/TaskBackupParser.h"

#include "Models/RecordJson.h"
#include "Models/TindrelCalendarDay.h"
#include "Tasks/Backup/BackupJson.h"
#include "Tasks/Backup/RecordFieldJson.h"
#include "Tasks/Backup/TaskBackupCodec.h"
#include "Tasks/Backup/TaskBackupDocument.h"
#include "Tasks/Backup/TaskBackupRecords.h"

#include <QtCore/QVarLengthArray>

#include <simdjson.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

static_assert(TaskBackupParser::padding >= simdjson::SIMDJSON_PADDING);
static_assert(TaskBackupDocument::readerPadding >= TaskBackupParser::padding);

namespace TaskBackupParser {

namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;

// The checks of BackupJson's value readers, over parsed elements instead of QJsonValues.

std::optional<QStringView> asciiView(std::string_view text, char16_t (&buffer)[64])
{
    // Dates and identifiers are short ASCII; anything longer is neither, and the readers refuse
    // every other character just as they refuse it in UTF-16.
    if (text.size() > std::size(buffer))
        return std::nullopt;
    for (size_t i = 0; i < text.size(); ++i)
        buffer[i] = char16_t(uchar(text[i]));
    return QStringView(buffer, qsizetype(text.size()));
}

std::optional<QString> parsedString(element v)
{
    std::string_view text;
    if (v.get(text))
        return std::nullopt;
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}
std::optional<bool> parsedBool(element v)
{
    bool value;
    if (v.get(value))
        return std::nullopt;
    return value;
}
std::optional<double> parsedNumber(element v)
{
    int64_t i;
    uint64_t u;
    double d;
    switch (v.type()) {
    case element_type::INT64: return v.get(i) ? std::nullopt : std::optional<double>(double(i));
    case element_type::UINT64: return v.get(u) ? std::nullopt : std::optional<double>(double(u));
    case element_type::DOUBLE: return v.get(d) ? std::nullopt : std::optional<double>(d);
    default: return std::nullopt;
    }
}
/** As BackupJson::integerValue: a whole number within the 64-bit range. */
std::optional<qint64> parsedInteger(element v)
{
    int64_t i;
    double d;
    switch (v.type()) {
    case element_type::INT64: return v.get(i) ? std::nullopt : std::optional<qint64>(qint64(i));
    case element_type::DOUBLE:
        if (v.get(d) || !std::isfinite(d) || std::trunc(d) != d || d < -9.2233720368547758e18 || d >= 9.2233720368547758e18)
            return std::nullopt;
        return qint64(d);
    default: return std::nullopt; // beyond qint64 it is a double of 2^63 or more
    }
}
std::optional<Date> parsedDate(element v)
{
    std::string_view text;
    char16_t buffer[64];
    if (v.get(text))
        return std::nullopt;
    const auto view = asciiView(text, buffer);
    return view ? BackupJson::parseDate(*view) : std::nullopt;
}
std::optional<QUuid> parsedUuid(element v)
{
    std::string_view text;
    if (v.get(text))
        return std::nullopt;
    return RecordJson::parseUuid(QByteArrayView(text.data(), qsizetype(text.size())));
}
std::optional<QByteArray> parsedData(element v)
{
    std::string_view text;
    if (v.get(text) || text.size() % 4 != 0)
        return std::nullopt;
    auto decoded = QByteArray::fromBase64Encoding(QByteArray::fromRawData(text.data(), qsizetype(text.size())),
                                                  QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return *decoded;
}
std::optional<simdjson::dom::array> parsedArray(element v)
{
    simdjson::dom::array array;
    if (v.get(array))
        return std::nullopt;
    return array;
}
std::optional<QStringList> parsedStringList(element v)
{
    simdjson::dom::array array;
    if (v.get(array))
        return std::nullopt;
    QStringList list;
    list.reserve(qsizetype(array.size()));
    for (element item : array) {
        auto text = parsedString(item);
        if (!text)
            return std::nullopt;
        list.append(std::move(*text));
    }
    return list;
}
std::optional<QList<QUuid>> parsedUuidList(element v)
{
    simdjson::dom::array array;
    if (v.get(array))
        return std::nullopt;
    QList<QUuid> list;
    list.reserve(qsizetype(array.size()));
    for (element item : array) {
        const auto id = parsedUuid(item);
        if (!id)
            return std::nullopt;
        list.append(*id);
    }
    return list;
}

/**
 * BackupJson::RecordReader over a parsed object: the same rules (a required key must hold a value of
 * its type, an optional one may be missing or null, the first violation fails the record), with the
 * object's keys hashed once so that reading its fields in any order costs no scan per field. A key
 * given twice counts with its last value, as QJsonDocument keeps it.
 */
class ParsedRecordReader
{
public:
    explicit ParsedRecordReader(element value)
    {
        simdjson::dom::object object;
        if (value.get(object)) {
            m_ok = false;
            return;
        }
        qsizetype capacity = 16;
        while (capacity < qsizetype(object.size()) * 2)
            capacity *= 2;
        m_slots.resize(capacity);
        std::fill(m_slots.begin(), m_slots.end(), Slot{});
        for (const auto field : object) {
            Slot &slot = find(field.key);
            slot.key = field.key;
            slot.used = true;
            slot.value = field.value;
        }
    }

    [[nodiscard]] bool ok() const { return m_ok; }
    void fail() { m_ok = false; }

    QString string(QLatin1StringView key) { return required(key, parsedString); }
    std::optional<QString> optionalString(QLatin1StringView key) { return optional(key, parsedString); }
    bool boolean(QLatin1StringView key) { return required(key, parsedBool); }
    std::optional<bool> optionalBoolean(QLatin1StringView key) { return optional(key, parsedBool); }
    qint64 integer(QLatin1StringView key) { return required(key, parsedInteger); }
    std::optional<qint64> optionalInteger(QLatin1StringView key) { return optional(key, parsedInteger); }
    double number(QLatin1StringView key) { return required(key, parsedNumber); }
    std::optional<double> optionalNumber(QLatin1StringView key) { return optional(key, parsedNumber); }
    Date date(QLatin1StringView key) { return required(key, parsedDate); }
    std::optional<Date> optionalDate(QLatin1StringView key) { return optional(key, parsedDate); }
    QUuid uuid(QLatin1StringView key) { return required(key, parsedUuid); }
    std::optional<QUuid> optionalUuid(QLatin1StringView key) { return optional(key, parsedUuid); }
    std::optional<QByteArray> optionalData(QLatin1StringView key) { return optional(key, parsedData); }
    simdjson::dom::array array(QLatin1StringView key) { return required(key, parsedArray); }
    std::optional<simdjson::dom::array> optionalArray(QLatin1StringView key) { return optional(key, parsedArray); }
    QStringList stringList(QLatin1StringView key) { return required(key, parsedStringList); }
    std::optional<QStringList> optionalStringList(QLatin1StringView key) { return optional(key, parsedStringList); }
    QList<QUuid> uuidList(QLatin1StringView key) { return required(key, parsedUuidList); }
    std::optional<QList<QUuid>> optionalUuidList(QLatin1StringView key) { return optional(key, parsedUuidList); }

    /** Whether the key is there at all, null or not. */
    [[nodiscard]] bool contains(QLatin1StringView key) const { return lookUp(key) != nullptr; }
    [[nodiscard]] bool isEmptyObject() const
    {
        return std::none_of(m_slots.cbegin(), m_slots.cend(), [](const Slot &slot) { return slot.used; });
    }
    /** The value of a key, or nothing when it is missing. */
    [[nodiscard]] std::optional<element> value(QLatin1StringView key) const
    {
        const Slot *slot = lookUp(key);
        return slot ? std::optional<element>(slot->value) : std::nullopt;
    }

private:
    struct Slot
    {
        std::string_view key;
        element value;
        bool used = false;
    };

    static size_t hashOf(std::string_view key)
    {
        size_t hash = 2166136261u;
        for (const char c : key)
            hash = (hash ^ uchar(c)) * 16777619u;
        return hash;
    }
    Slot &find(std::string_view key)
    {
        const size_t mask = size_t(m_slots.size()) - 1;
        for (size_t at = hashOf(key) & mask;; at = (at + 1) & mask) {
            Slot &slot = m_slots[qsizetype(at)];
            if (!slot.used || slot.key == key)
                return slot;
        }
    }
    [[nodiscard]] const Slot *lookUp(QLatin1StringView key) const
    {
        if (m_slots.isEmpty())
            return nullptr;
        const Slot &slot = const_cast<ParsedRecordReader *>(this)->find(std::string_view(key.data(), size_t(key.size())));
        return slot.used ? &slot : nullptr;
    }

    template <typename Convert>
    auto required(QLatin1StringView key, Convert convert) -> std::remove_cvref_t<decltype(*convert(element()))>
    {
        using T = std::remove_cvref_t<decltype(*convert(element()))>;
        if (!m_ok)
            return T{};
        const Slot *slot = lookUp(key);
        if (!slot || slot->value.is_null()) {
            m_ok = false;
            return T{};
        }
        auto converted = convert(slot->value);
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
        const Slot *slot = lookUp(key);
        if (!slot || slot->value.is_null())
            return std::nullopt;
        auto converted = convert(slot->value);
        if (!converted)
            m_ok = false;
        return converted;
    }

    QVarLengthArray<Slot, 128> m_slots;
    bool m_ok = true;
};

using RecordFieldJson::DateForm;

template <typename Item, typename FillExtra>
std::optional<Item> parsedItem(element value, FillExtra fillExtra)
{
    ParsedRecordReader in(value);
    Item record;
    fillExtra(in, record);
    if (!in.ok())
        return std::nullopt;
    return record;
}

#define TINDREL_DEFINE_PARSED_RECORD(Type, FIELDS)                                                  \
    std::optional<Type> parsed##Type(element value)                                                \
    {                                                                                              \
        return parsedItem<Type>(value, [](ParsedRecordReader &in, Type &record) {                  \
            auto &values = record.values;                                                          \
            const DateForm dates = DateForm::text;                                                 \
            FIELDS(TINDREL_FIELD_JSON_READ)                                                        \
        });                                                                                        \
    }

TINDREL_DEFINE_PARSED_RECORD(TindrelSubtaskBackupItem, TINDREL_SUBTASK_FIELDS)
TINDREL_DEFINE_PARSED_RECORD(TindrelResourceLinkBackupItem, TINDREL_RESOURCE_LINK_FIELDS)
TINDREL_DEFINE_PARSED_RECORD(TindrelCourseBackupItem, TINDREL_COURSE_FIELDS)
TINDREL_DEFINE_PARSED_RECORD(TindrelUnitBackupItem, TINDREL_UNIT_FIELDS)
TINDREL_DEFINE_PARSED_RECORD(TindrelTopicBackupItem, TINDREL_TOPIC_FIELDS)
TINDREL_DEFINE_PARSED_RECORD(TindrelAssessmentBackupItem, TINDREL_ASSESSMENT_FIELDS)

/** Every element must decode; one failure fails the list. */
template <typename Item, typename Parse>
std::optional<QList<Item>> parsedList(simdjson::dom::array array, Parse parse)
{
    QList<Item> items;
    items.reserve(qsizetype(array.size()));
    for (element value : array) {
        auto item = parse(value);
        if (!item)
            return std::nullopt;
        items.append(std::move(*item));
    }
    return items;
}

std::optional<TindrelTaskBackupItem> parsedTindrelTaskBackupItem(element value)
{
    return parsedItem<TindrelTaskBackupItem>(value, [](ParsedRecordReader &in, TindrelTaskBackupItem &record) {
        auto &values = record.values;
        const DateForm dates = DateForm::text;
        TINDREL_TASK_FIELDS(TINDREL_FIELD_JSON_READ)
        if (const auto array = in.optionalArray(QLatin1StringView("subtasks"))) {
            record.subtasks = parsedList<TindrelSubtaskBackupItem>(*array, parsedTindrelSubtaskBackupItem);
            if (!record.subtasks)
                in.fail();
        }
        if (const auto array = in.optionalArray(QLatin1StringView("resourceLinks"))) {
            record.resourceLinks = parsedList<TindrelResourceLinkBackupItem>(*array, parsedTindrelResourceLinkBackupItem);
            if (!record.resourceLinks)
                in.fail();
        }
    });
}

template <typename Parse, typename Make>
bool makeEvery(simdjson::dom::array array, Parse parse, Make make)
{
    for (element value : array) {
        const auto item = parse(value);
        if (!item)
            return false;
        make(*item);
    }
    return true;
}

bool mayHoldSurrogateEscape(QByteArrayView json)
{
    // Backslashes are rare in a backup, and memchr finds them many times faster than a search for
    // the two bytes "\u" walks a file of many megabytes.
    const char *const begin = json.data();
    const char *const end = begin + json.size();
    for (const char *at = begin; at < end;) {
        at = static_cast<const char *>(std::memchr(at, '\\', size_t(end - at)));
        if (!at || end - at < 2)
            return false;
        if (at[1] != 'u') {
            ++at;
            continue;
        }
        if (end - at < 4)
            return false;
        if (at[2] == 'd' || at[2] == 'D')
            return true;
        at += 2;
    }
    return false;
}

} // namespace

bool isUtf8(QByteArrayView bytes)
{
    return simdjson::validate_utf8(bytes.data(), size_t(bytes.size()));
}

std::optional<BackupResult<TindrelBackupContent>> content(QByteArrayView utf8, qsizetype readableAfter, bool allowEmpty,
                                                          const Calendar &calendar)
{
    // A surrogate escape may parse into a text with no UTF-8 form: the general reader checks for it.
    if (mayHoldSurrogateEscape(utf8))
        return std::nullopt;
    // The parser keeps its buffers for the next read: on a fresh parser most of a large read is the
    // first touches of its tape and string buffer, many times the parse itself. What it holds is
    // what the largest backup read on this thread touched.
    thread_local simdjson::dom::parser parser;
    simdjson::padded_string copy;
    const char *data = utf8.data();
    if (readableAfter < padding) {
        copy = simdjson::padded_string(utf8.data(), size_t(utf8.size()));
        data = copy.data();
    }
    element root;
    if (parser.parse(data, size_t(utf8.size()), false).get(root))
        return std::nullopt;

    // The envelope's checks, in TaskBackupCodec's order.
    if (root.type() == element_type::ARRAY)
        return BackupResult<TindrelBackupContent>(Failure{BackupFailure(TaskBackupError::wrongBackupFile)});
    if (root.type() != element_type::OBJECT)
        return BackupResult<TindrelBackupContent>(Failure{BackupFailure(TaskBackupError::invalidJSONFormat)});
    ParsedRecordReader in(root);
    const QLatin1StringView tasksKey("tasks"), versionKey("version"), exportedAtKey("exportedAt");
    if (in.isEmptyObject() || (!in.contains(tasksKey) && !in.contains(versionKey)))
        return BackupResult<TindrelBackupContent>(Failure{BackupFailure(TaskBackupError::wrongBackupFile)});
    const auto versionValue = in.value(versionKey);
    const auto version = versionValue ? parsedInteger(*versionValue) : std::nullopt;
    if (!version || !in.contains(exportedAtKey) || !in.contains(tasksKey))
        return BackupResult<TindrelBackupContent>(Failure{BackupFailure(TaskBackupError::missingTaskData)});
    if (*version != TaskBackupCodec::formatVersion)
        return BackupResult<TindrelBackupContent>(Failure{BackupFailure(TaskBackupError::unsupportedVersion)});

    (void)in.integer(versionKey);
    (void)in.date(exportedAtKey);
    const auto tasks = in.array(tasksKey);
    const auto courses = in.array(QLatin1StringView("courses"));
    const auto units = in.array(QLatin1StringView("units"));
    const auto topics = in.array(QLatin1StringView("topics"));
    const auto assessments = in.array(QLatin1StringView("assessments"));
    if (!in.ok())
        return BackupResult<TindrelBackupContent>(Failure{BackupFailure(TaskBackupError::missingTaskData)});

    TindrelBackupContent made;
    TindrelCalendarDays days(calendar);
    made.tasks.reserve(tasks.size());
    const bool decoded =
        makeEvery(tasks, parsedTindrelTaskBackupItem,
                  [&](const TindrelTaskBackupItem &item) { made.tasks.push_back(item.task(days)); })
        && makeEvery(courses, parsedTindrelCourseBackupItem,
                     [&](const TindrelCourseBackupItem &item) { made.courses.push_back(item.course()); })
        && makeEvery(units, parsedTindrelUnitBackupItem,
                     [&](const TindrelUnitBackupItem &item) { made.units.push_back(item.unit()); })
        && makeEvery(topics, parsedTindrelTopicBackupItem,
                     [&](const TindrelTopicBackupItem &item) { made.topics.push_back(item.topic()); })
        && makeEvery(assessments, parsedTindrelAssessmentBackupItem,
                     [&](const TindrelAssessmentBackupItem &item) { made.assessments.push_back(item.assessment()); });
    if (!decoded)
        return BackupResult<TindrelBackupContent>(Failure{BackupFailure(TaskBackupError::missingTaskData)});
    if (!allowEmpty && made.isEmpty())
        return BackupResult<TindrelBackupContent>(Failure{BackupFailure(TaskBackupError::emptyBackup)});
    return BackupResult<TindrelBackupContent>(std::move(made));
}

} // namespace TaskBackupParser
