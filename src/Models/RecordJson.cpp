#include "Models/RecordJson.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>

#include <array>
#include <cctype>

namespace {

// A hexadecimal digit's value, -1 for every other byte.
constexpr std::array<signed char, 256> hexValues = [] {
    std::array<signed char, 256> values{};
    for (int c = 0; c < 256; ++c)
        values[size_t(c)] = static_cast<signed char>(c >= '0' && c <= '9'   ? c - '0'
                                                     : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                     : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                                            : -1);
    return values;
}();

constexpr bool isHyphenPlace(int i)
{
    return i == 8 || i == 13 || i == 18 || i == 23;
}

/** The 36 upper-case characters of an identifier, written at `out`. */
void writeUuid(char *out, const QUuid &id)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    const uchar bytes[16] = {uchar(id.data1 >> 24), uchar(id.data1 >> 16), uchar(id.data1 >> 8), uchar(id.data1),
                             uchar(id.data2 >> 8),  uchar(id.data2),       uchar(id.data3 >> 8), uchar(id.data3),
                             id.data4[0], id.data4[1], id.data4[2], id.data4[3], id.data4[4], id.data4[5],
                             id.data4[6], id.data4[7]};
    int byte = 0;
    for (int i = 0; i < 36;) {
        if (isHyphenPlace(i)) {
            out[i++] = '-';
            continue;
        }
        out[i++] = digits[bytes[byte] >> 4];
        out[i++] = digits[bytes[byte] & 0xf];
        ++byte;
    }
}

/**
 * The list in exactly the form uuidArray writes (either letter case), without a JSON parse: what
 * every stored list is. Anything else gives nothing, and the general reader decides.
 */
std::optional<QList<QUuid>> compactUuidArray(QByteArrayView bytes)
{
    constexpr qsizetype quoted = 38;
    if (bytes.size() < 2 || bytes.front() != '[' || bytes.back() != ']')
        return std::nullopt;
    const QByteArrayView items = bytes.sliced(1, bytes.size() - 2);
    QList<QUuid> ids;
    if (items.isEmpty())
        return ids;
    if ((items.size() + 1) % (quoted + 1) != 0)
        return std::nullopt;
    ids.reserve((items.size() + 1) / (quoted + 1));
    for (qsizetype at = 0; at < items.size(); at += quoted + 1) {
        if (items[at] != '"' || items[at + quoted - 1] != '"' || (at + quoted < items.size() && items[at + quoted] != ','))
            return std::nullopt;
        const auto id = RecordJson::parseUuid(items.sliced(at + 1, 36));
        if (!id)
            return std::nullopt;
        ids.append(*id);
    }
    return ids;
}

} // namespace

QString RecordJson::uuidText(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

std::optional<QUuid> RecordJson::parseUuid(const QString &text)
{
    if (text.size() != 36)
        return std::nullopt;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool hyphenPlace = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphenPlace ? c != u'-' : !isxdigit(c.toLatin1()) || c.unicode() > 0x7f)
            return std::nullopt;
    }
    return QUuid::fromString(text);
}

std::optional<QUuid> RecordJson::parseUuid(QByteArrayView text)
{
    if (text.size() != 36)
        return std::nullopt;
    uchar bytes[16];
    int byte = 0;
    for (int i = 0; i < 36;) {
        if (isHyphenPlace(i)) {
            if (text[i++] != '-')
                return std::nullopt;
            continue;
        }
        const int high = hexValues[uchar(text[i])];
        const int low = hexValues[uchar(text[i + 1])];
        if ((high | low) < 0)
            return std::nullopt;
        bytes[byte++] = uchar(high << 4 | low);
        i += 2;
    }
    return QUuid::fromRfc4122(QByteArrayView(bytes, 16));
}

QByteArray RecordJson::stringArray(const QStringList &texts)
{
    return QJsonDocument(QJsonArray::fromStringList(texts)).toJson(QJsonDocument::Compact);
}

std::optional<QStringList> RecordJson::decodeStringArray(const std::optional<QByteArray> &bytes)
{
    if (!bytes)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(*bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    QStringList texts;
    const QJsonArray array = document.array();
    texts.reserve(array.size());
    for (const QJsonValue &value : array) {
        if (!value.isString())
            return std::nullopt;
        texts.append(value.toString());
    }
    return texts;
}

QByteArray RecordJson::uuidArray(const QList<QUuid> &ids)
{
    // Identifiers need no escaping, so the compact array is written directly (as stringArray would).
    QByteArray out(ids.isEmpty() ? 2 : 1 + ids.size() * 39, Qt::Uninitialized);
    char *at = out.data();
    *at++ = '[';
    for (qsizetype i = 0; i < ids.size(); ++i) {
        if (i)
            *at++ = ',';
        *at++ = '"';
        writeUuid(at, ids[i]);
        at += 36;
        *at++ = '"';
    }
    *at = ']';
    return out;
}

std::optional<QList<QUuid>> RecordJson::decodeUuidArray(const std::optional<QByteArray> &bytes)
{
    if (!bytes)
        return std::nullopt;
    if (auto ids = compactUuidArray(*bytes))
        return ids;
    const std::optional<QStringList> texts = decodeStringArray(bytes);
    if (!texts)
        return std::nullopt;
    QList<QUuid> ids;
    ids.reserve(texts->size());
    for (const QString &text : *texts) {
        const std::optional<QUuid> id = parseUuid(text);
        if (!id)
            return std::nullopt;
        ids.append(*id);
    }
    return ids;
}
