#include "Tasks/Backup/BackupJson.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLocale>
#include <QtCore/QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <limits>
#include <variant>

namespace BackupJson {

namespace {

// Days between 1970-01-01 and a civil date (proleptic Gregorian), after H. Hinnant.
constexpr qint64 daysFromCivil(qint64 y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + qint64(doe) - 719468;
}

struct Civil
{
    qint64 year;
    unsigned month;
    unsigned day;
};

constexpr Civil civilFromDays(qint64 z)
{
    z += 719468;
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 y = qint64(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {y + (m <= 2), m, d};
}

constexpr bool isLeap(qint64 y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int digits(QStringView text, qsizetype at, qsizetype count)
{
    int value = 0;
    for (qsizetype i = at; i < at + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// A lone surrogate has no UTF-8 form. The store can hold one (typed or synced text), and refusing it
// would stop every later backup of the whole list, so it is written as U+FFFD.
QString wellFormed(const QString &text)
{
    if (QStringView(text).isValidUtf16())
        return text;
    QString repaired = text;
    const qsizetype size = repaired.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = repaired.at(i);
        if (c.isHighSurrogate() && i + 1 < size && repaired.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            repaired[i] = QChar::ReplacementCharacter;
    }
    return repaired;
}

class Writer
{
public:
    explicit Writer(qsizetype reserve) { m_out.reserve(reserve); }

    bool value(const QJsonValue &value, int depth, QLatin1StringView key)
    {
        switch (value.type()) {
        case QJsonValue::Null: m_out += "null"; return true;
        case QJsonValue::Bool: m_out += value.toBool() ? "true" : "false"; return true;
        case QJsonValue::Double: return number(value, key);
        case QJsonValue::String: return string(value.toString(), key);
        case QJsonValue::Array: return array(value.toArray(), depth, key);
        case QJsonValue::Object: return object(value.toObject(), depth);
        case QJsonValue::Undefined: break;
        }
        return fail(key);
    }

    [[nodiscard]] QByteArray take() { return std::move(m_out); }
    [[nodiscard]] QString failedKey() const { return m_failedKey; }

private:
    bool fail(QLatin1StringView key)
    {
        m_failedKey = key.isEmpty() ? QStringLiteral("(top level)") : QString(key);
        return false;
    }

    void indent(int depth)
    {
        m_out += '\n';
        m_out.append(qsizetype(depth) * 2, ' ');
    }

    bool number(const QJsonValue &value, QLatin1StringView key)
    {
        const double d = value.toDouble();
        if (!std::isfinite(d))
            return fail(key);
        constexpr qint64 sentinel = std::numeric_limits<qint64>::min();
        const qint64 i = value.toInteger(sentinel);
        if (i != sentinel && double(i) == d)
            m_out += QByteArray::number(i);
        else
            m_out += QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
        return true;
    }

    bool string(const QString &text, QLatin1StringView)
    {
        const QByteArray utf8 = wellFormed(text).toUtf8();
        m_out += '"';
        for (const char ch : utf8) {
            const auto c = static_cast<unsigned char>(ch);
            switch (c) {
            case '"': m_out += "\\\""; break;
            case '\\': m_out += "\\\\"; break;
            case '\b': m_out += "\\b"; break;
            case '\f': m_out += "\\f"; break;
            case '\n': m_out += "\\n"; break;
            case '\r': m_out += "\\r"; break;
            case '\t': m_out += "\\t"; break;
            default:
                if (c < 0x20) {
                    static const char hex[] = "0123456789abcdef";
                    m_out += "\\u00";
                    m_out += hex[c >> 4];
                    m_out += hex[c & 0xf];
                } else {
                    m_out += ch;
                }
            }
        }
        m_out += '"';
        return true;
    }

    bool array(const QJsonArray &array, int depth, QLatin1StringView key)
    {
        if (array.isEmpty()) {
            m_out += "[]";
            return true;
        }
        m_out += '[';
        bool first = true;
        for (const QJsonValue &element : array) {
            if (!first)
                m_out += ',';
            first = false;
            indent(depth + 1);
            if (!value(element, depth + 1, key))
                return false;
        }
        indent(depth);
        m_out += ']';
        return true;
    }

    bool object(const QJsonObject &object, int depth)
    {
        if (object.isEmpty()) {
            m_out += "{}";
            return true;
        }
        // QJsonObject keeps its keys sorted, so iterating it gives the sorted key order.
        m_out += '{';
        bool first = true;
        for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
            if (!first)
                m_out += ',';
            first = false;
            indent(depth + 1);
            const QString name = it.key();
            if (!string(name, QLatin1StringView()))
                return false;
            m_out += " : ";
            const QByteArray latin = name.toLatin1();
            if (!value(it.value(), depth + 1, QLatin1StringView(latin)))
                return false;
        }
        indent(depth);
        m_out += '}';
        return true;
    }

    QByteArray m_out;
    QString m_failedKey;
};

} // namespace


namespace {

void appendText(QByteArray &out, const QString &text)
{
    // Most texts are plain ASCII: copy those without an intermediate UTF-8 buffer.
    bool ascii = true;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x80 || u < 0x20 || u == u'"' || u == u'\\') {
            ascii = false;
            break;
        }
    }
    if (ascii) {
        const qsizetype at = out.size();
        out.resize(at + text.size() + 2);
        char *p = out.data() + at;
        *p++ = '"';
        for (const QChar c : text)
            *p++ = char(c.unicode());
        *p = '"';
        return;
    }
    const QByteArray utf8 = wellFormed(text).toUtf8();
    out += '"';
    const char *begin = utf8.constData();
    const char *run = begin;
    const char *end = begin + utf8.size();
    static const char hex[] = "0123456789abcdef";
    for (const char *p = begin; p != end; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        out.append(run, p - run);
        run = p + 1;
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 0xf];
        }
    }
    out.append(run, end - run);
    out += '"';
}

void appendIndent(QByteArray &out, int depth)
{
    out += '\n';
    out.append(qsizetype(depth) * 2, ' ');
}

// Formats into a stack buffer: a per-value QString costs more than the writing itself.
qsizetype formatDate(char *buffer, size_t size, Date date)
{
    const double unix = std::floor(date.unixTime());
    const qint64 seconds = qint64(unix);
    qint64 days = seconds / 86400;
    qint64 rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    const Civil c = civilFromDays(days);
    if (c.year < 0 || c.year > 9999) {
        return std::snprintf(buffer, size, "%04lld-%02u-%02uT%02d:%02d:%02dZ", static_cast<long long>(c.year),
                             c.month, c.day, int(rest / 3600), int(rest / 60 % 60), int(rest % 60));
    }
    const auto two = [](char *p, unsigned v) {
        p[0] = char('0' + v / 10);
        p[1] = char('0' + v % 10);
    };
    const unsigned year = unsigned(c.year);
    two(buffer, year / 100);
    two(buffer + 2, year % 100);
    buffer[4] = '-';
    two(buffer + 5, c.month);
    buffer[7] = '-';
    two(buffer + 8, c.day);
    buffer[10] = 'T';
    two(buffer + 11, unsigned(rest / 3600));
    buffer[13] = ':';
    two(buffer + 14, unsigned(rest / 60 % 60));
    buffer[16] = ':';
    two(buffer + 17, unsigned(rest % 60));
    buffer[19] = 'Z';
    return 20;
}

void appendUuid(QByteArray &out, const QUuid &id)
{
    static const char hex[] = "0123456789ABCDEF";
    char buffer[38];
    char *p = buffer;
    *p++ = '"';
    const auto put = [&p](quint64 value, int digits) {
        for (int i = digits - 1; i >= 0; --i)
            *p++ = hex[(value >> (i * 4)) & 0xf];
    };
    put(id.data1, 8);
    *p++ = '-';
    put(id.data2, 4);
    *p++ = '-';
    put(id.data3, 4);
    *p++ = '-';
    put((quint64(id.data4[0]) << 8) | id.data4[1], 4);
    *p++ = '-';
    for (int i = 2; i < 8; ++i)
        put(id.data4[i], 2);
    *p++ = '"';
    out.append(buffer, p - buffer);
}

} // namespace

struct RecordWriter::Field
{
    QLatin1StringView key;
    std::variant<QString, bool, qint64, double, QStringList, std::vector<RecordWriter>, Date, QUuid> value;
};

RecordWriter::RecordWriter() = default;

void RecordWriter::reserve(size_t fields)
{
    m_fields.reserve(fields);
}
RecordWriter::~RecordWriter() = default;
RecordWriter::RecordWriter(RecordWriter &&) noexcept = default;
RecordWriter &RecordWriter::operator=(RecordWriter &&) noexcept = default;

void RecordWriter::put(QLatin1StringView key, const QString &value) { m_fields.push_back({key, value}); }
void RecordWriter::put(QLatin1StringView key, bool value) { m_fields.push_back({key, value}); }
void RecordWriter::put(QLatin1StringView key, qint64 value) { m_fields.push_back({key, value}); }
void RecordWriter::put(QLatin1StringView key, double value) { m_fields.push_back({key, value}); }
void RecordWriter::put(QLatin1StringView key, Date value) { m_fields.push_back({key, value}); }
void RecordWriter::put(QLatin1StringView key, const QUuid &value) { m_fields.push_back({key, value}); }
void RecordWriter::put(QLatin1StringView key, const QStringList &value) { m_fields.push_back({key, value}); }
void RecordWriter::put(QLatin1StringView key, const QList<QUuid> &value)
{
    QStringList texts;
    texts.reserve(value.size());
    for (const QUuid &id : value)
        texts.append(uuidText(id));
    m_fields.push_back({key, std::move(texts)});
}
void RecordWriter::put(QLatin1StringView key, std::vector<RecordWriter> &&records)
{
    m_fields.push_back({key, std::move(records)});
}

size_t RecordWriter::estimatedSize() const
{
    size_t size = 64 + m_fields.size() * 48;
    for (const Field &field : m_fields) {
        if (const auto *records = std::get_if<std::vector<RecordWriter>>(&field.value)) {
            for (const RecordWriter &record : *records)
                size += record.estimatedSize();
        }
    }
    return size;
}

bool RecordWriter::writeTo(QByteArray &out, int depth, WriteFailure &failure) const
{
    if (m_fields.empty()) {
        out += "{}";
        return true;
    }
    QVarLengthArray<const Field *, 64> sorted;
    for (const Field &field : m_fields)
        sorted.append(&field);
    std::sort(sorted.begin(), sorted.end(), [](const Field *a, const Field *b) {
        return QByteArrayView(a->key.data(), a->key.size()) < QByteArrayView(b->key.data(), b->key.size());
    });
    out += '{';
    bool first = true;
    for (const Field *field : sorted) {
        if (!first)
            out += ',';
        first = false;
        appendIndent(out, depth + 1);
        out += '"';
        out.append(field->key.data(), field->key.size());
        out += "\" : ";
        bool ok = true;
        std::visit(
            [&](const auto &value) {
                using V = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<V, QString>) {
                    appendText(out, value);
                } else if constexpr (std::is_same_v<V, Date>) {
                    char buffer[48];
                    out += '"';
                    out.append(buffer, formatDate(buffer, sizeof buffer, value));
                    out += '"';
                } else if constexpr (std::is_same_v<V, QUuid>) {
                    appendUuid(out, value);
                } else if constexpr (std::is_same_v<V, bool>) {
                    out += value ? "true" : "false";
                } else if constexpr (std::is_same_v<V, qint64>) {
                    out += QByteArray::number(value);
                } else if constexpr (std::is_same_v<V, double>) {
                    if (!std::isfinite(value))
                        ok = false;
                    else if (std::trunc(value) == value && std::abs(value) < 1e15)
                        out += QByteArray::number(qint64(value));
                    else
                        out += QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
                } else if constexpr (std::is_same_v<V, QStringList>) {
                    if (value.isEmpty()) {
                        out += "[]";
                        return;
                    }
                    out += '[';
                    for (qsizetype i = 0; i < value.size(); ++i) {
                        if (i)
                            out += ',';
                        appendIndent(out, depth + 2);
                        appendText(out, value[i]);
                    }
                    appendIndent(out, depth + 1);
                    out += ']';
                } else {
                    if (value.empty()) {
                        out += "[]";
                        return;
                    }
                    out += '[';
                    for (size_t i = 0; i < value.size() && ok; ++i) {
                        if (i)
                            out += ',';
                        appendIndent(out, depth + 2);
                        ok = value[i].writeTo(out, depth + 2, failure);
                    }
                    appendIndent(out, depth + 1);
                    out += ']';
                }
            },
            field->value);
        if (!ok) {
            if (failure.key.isEmpty())
                failure.key = QString(field->key);
            return false;
        }
    }
    appendIndent(out, depth);
    out += '}';
    return true;
}

BackupResult<QByteArray> write(const RecordWriter &record)
{
    QByteArray out;
    out.reserve(qsizetype(record.estimatedSize()));
    RecordWriter::WriteFailure failure;
    if (!record.writeTo(out, 0, failure)) {
        return Failure{BackupFailure::other(
            QCoreApplication::translate("BackupJson", "The value of “%1” is not a finite number and cannot be written.")
                .arg(failure.key))};
    }
    return out;
}

BackupResult<QByteArray> write(const QJsonValue &value)
{
    Writer writer(1 << 16);
    if (!writer.value(value, 0, QLatin1StringView()))
        return Failure{BackupFailure::other(
            QCoreApplication::translate("BackupJson", "The value of “%1” is not a finite number and cannot be written.")
                .arg(writer.failedKey()))};
    return writer.take();
}

QString dateText(Date date)
{
    char buffer[48];
    return QString::fromLatin1(buffer, formatDate(buffer, sizeof buffer, date));
}

std::optional<Date> parseDate(QStringView text)
{
    // yyyy-MM-ddTHH:mm:ss then Z or ±hh:mm (±hhmm also taken, as Qt's ISO reader does).
    if (text.size() < 20 || text[4] != u'-' || text[7] != u'-' || text[10] != u'T' || text[13] != u':'
        || text[16] != u':')
        return std::nullopt;
    const int year = digits(text, 0, 4), month = digits(text, 5, 2), day = digits(text, 8, 2);
    const int hour = digits(text, 11, 2), minute = digits(text, 14, 2), second = digits(text, 17, 2);
    if (year < 0 || month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 || minute < 0 || minute > 59
        || second < 0 || second > 59)
        return std::nullopt;
    static constexpr int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int lastDay = month == 2 && isLeap(year) ? 29 : monthDays[month - 1];
    if (day > lastDay)
        return std::nullopt;
    int offsetSeconds = 0;
    const QStringView zone = text.mid(19);
    if (zone == u"Z") {
        offsetSeconds = 0;
    } else if ((zone.size() == 6 && zone[3] == u':') || zone.size() == 5) {
        if (zone[0] != u'+' && zone[0] != u'-')
            return std::nullopt;
        const int oh = digits(zone, 1, 2);
        const int om = digits(zone, zone.size() == 6 ? 4 : 3, 2);
        if (oh < 0 || om < 0 || oh > 23 || om > 59)
            return std::nullopt;
        offsetSeconds = (oh * 3600 + om * 60) * (zone[0] == u'-' ? -1 : 1);
    } else {
        return std::nullopt;
    }
    const qint64 unix = daysFromCivil(year, unsigned(month), unsigned(day)) * 86400 + hour * 3600 + minute * 60
        + second - offsetSeconds;
    return Date::fromUnixTime(double(unix));
}

QString uuidText(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

std::optional<QUuid> parseUuid(QStringView text)
{
    if (text.size() != 36)
        return std::nullopt;
    for (qsizetype i = 0; i < 36; ++i) {
        const char16_t c = text[i].unicode();
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphen ? c != u'-'
                   : !((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
            return std::nullopt;
    }
    // Checked above, so the digits decode directly (QUuid::fromString would parse them again).
    const auto hexValue = [&text](qsizetype at) {
        const char16_t c = text[at].unicode();
        return uint(c <= u'9' ? c - u'0' : (c | 0x20) - u'a' + 10);
    };
    const auto number = [&](qsizetype at, int count) {
        quint64 value = 0;
        for (int i = 0; i < count; ++i)
            value = (value << 4) | hexValue(at + i);
        return value;
    };
    uchar tail[8];
    tail[0] = uchar(number(19, 2));
    tail[1] = uchar(number(21, 2));
    for (int i = 0; i < 6; ++i)
        tail[2 + i] = uchar(number(24 + i * 2, 2));
    return QUuid(uint(number(0, 8)), ushort(number(9, 4)), ushort(number(14, 4)), tail[0], tail[1], tail[2],
                 tail[3], tail[4], tail[5], tail[6], tail[7]);
}

std::optional<qint64> integerValue(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double d = value.toDouble();
    if (!std::isfinite(d) || std::trunc(d) != d || d < -9.2233720368547758e18 || d >= 9.2233720368547758e18)
        return std::nullopt;
    return value.toInteger(qint64(d));
}

std::optional<QStringList> stringListValue(const QJsonValue &value)
{
    if (!value.isArray())
        return std::nullopt;
    const QJsonArray array = value.toArray();
    QStringList list;
    list.reserve(array.size());
    for (const QJsonValue &element : array) {
        if (!element.isString())
            return std::nullopt;
        list.append(element.toString());
    }
    return list;
}

std::optional<QList<QUuid>> uuidListValue(const QJsonValue &value)
{
    if (!value.isArray())
        return std::nullopt;
    const QJsonArray array = value.toArray();
    QList<QUuid> list;
    list.reserve(array.size());
    for (const QJsonValue &element : array) {
        if (!element.isString())
            return std::nullopt;
        const auto id = parseUuid(element.toString());
        if (!id)
            return std::nullopt;
        list.append(*id);
    }
    return list;
}

RecordReader::RecordReader(const QJsonValue &value)
{
    if (value.isObject())
        m_object = value.toObject();
    else
        m_ok = false;
}

QJsonValue RecordReader::required(QLatin1StringView key)
{
    const QJsonValue value = m_object.value(key);
    if (value.isUndefined() || value.isNull())
        m_ok = false;
    return value;
}

std::optional<QJsonValue> RecordReader::optional(QLatin1StringView key)
{
    const QJsonValue value = m_object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    return value;
}

namespace {

// One rule for every typed read: a required key missing, null or of another type fails the record,
// and so does an optional key present with another type.
template <typename Convert>
auto readRequired(RecordReader &reader, QLatin1StringView key, Convert convert)
    -> std::remove_cvref_t<decltype(*convert(QJsonValue()))>
{
    using T = std::remove_cvref_t<decltype(*convert(QJsonValue()))>;
    if (!reader.ok())
        return T{};
    auto converted = convert(reader.required(key));
    if (!converted) {
        reader.fail();
        return T{};
    }
    return *converted;
}

template <typename Convert>
auto readOptional(RecordReader &reader, QLatin1StringView key, Convert convert) -> decltype(convert(QJsonValue()))
{
    if (!reader.ok())
        return std::nullopt;
    const auto value = reader.optional(key);
    if (!value)
        return std::nullopt;
    auto converted = convert(*value);
    if (!converted)
        reader.fail();
    return converted;
}

std::optional<QString> asString(const QJsonValue &v)
{
    return v.isString() ? std::optional<QString>(v.toString()) : std::nullopt;
}
std::optional<bool> asBool(const QJsonValue &v)
{
    return v.isBool() ? std::optional<bool>(v.toBool()) : std::nullopt;
}
std::optional<double> asNumber(const QJsonValue &v)
{
    return v.isDouble() ? std::optional<double>(v.toDouble()) : std::nullopt;
}
std::optional<Date> asDate(const QJsonValue &v)
{
    return v.isString() ? parseDate(v.toString()) : std::nullopt;
}
std::optional<QUuid> asUuid(const QJsonValue &v)
{
    return v.isString() ? parseUuid(v.toString()) : std::nullopt;
}
std::optional<QByteArray> asData(const QJsonValue &v)
{
    if (!v.isString())
        return std::nullopt;
    const QByteArray text = v.toString().toLatin1();
    if (text.size() % 4 != 0)
        return std::nullopt;
    auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return *decoded;
}
std::optional<QJsonArray> asArray(const QJsonValue &v)
{
    return v.isArray() ? std::optional<QJsonArray>(v.toArray()) : std::nullopt;
}

} // namespace

QString RecordReader::string(QLatin1StringView key) { return readRequired(*this, key, asString); }
std::optional<QString> RecordReader::optionalString(QLatin1StringView key) { return readOptional(*this, key, asString); }
bool RecordReader::boolean(QLatin1StringView key) { return readRequired(*this, key, asBool); }
std::optional<bool> RecordReader::optionalBoolean(QLatin1StringView key) { return readOptional(*this, key, asBool); }
qint64 RecordReader::integer(QLatin1StringView key) { return readRequired(*this, key, integerValue); }
std::optional<qint64> RecordReader::optionalInteger(QLatin1StringView key) { return readOptional(*this, key, integerValue); }
double RecordReader::number(QLatin1StringView key) { return readRequired(*this, key, asNumber); }
std::optional<double> RecordReader::optionalNumber(QLatin1StringView key) { return readOptional(*this, key, asNumber); }
Date RecordReader::date(QLatin1StringView key) { return readRequired(*this, key, asDate); }
std::optional<Date> RecordReader::optionalDate(QLatin1StringView key) { return readOptional(*this, key, asDate); }
QUuid RecordReader::uuid(QLatin1StringView key) { return readRequired(*this, key, asUuid); }
std::optional<QUuid> RecordReader::optionalUuid(QLatin1StringView key) { return readOptional(*this, key, asUuid); }
std::optional<QByteArray> RecordReader::optionalData(QLatin1StringView key) { return readOptional(*this, key, asData); }
QJsonArray RecordReader::array(QLatin1StringView key) { return readRequired(*this, key, asArray); }
std::optional<QJsonArray> RecordReader::optionalArray(QLatin1StringView key) { return readOptional(*this, key, asArray); }
QStringList RecordReader::stringList(QLatin1StringView key) { return readRequired(*this, key, stringListValue); }
std::optional<QStringList> RecordReader::optionalStringList(QLatin1StringView key)
{
    return readOptional(*this, key, stringListValue);
}
QList<QUuid> RecordReader::uuidList(QLatin1StringView key) { return readRequired(*this, key, uuidListValue); }
std::optional<QList<QUuid>> RecordReader::optionalUuidList(QLatin1StringView key)
{
    return readOptional(*this, key, uuidListValue);
}

} // namespace BackupJson
