#include "ManageBac/Pages/ManageBacMessageOrdering.h"

#include "ManageBac/Pages/ManageBacStandardCompare.h"
#include "Models/TindrelMessage.h"

#include <algorithm>
#include <limits>

namespace {

struct MessageKey
{
    TindrelMessage *message;
    std::optional<Date> publishedDate;
    std::optional<quint64> numericIdentifier;
    Date lastSyncDate;
    QString externalIdentifier;
};

bool newestFirst(const MessageKey &a, const MessageKey &b)
{
    if (a.publishedDate && b.publishedDate && *a.publishedDate != *b.publishedDate)
        return *a.publishedDate > *b.publishedDate;
    if (a.publishedDate.has_value() != b.publishedDate.has_value())
        return a.publishedDate.has_value();
    if (a.numericIdentifier && b.numericIdentifier && *a.numericIdentifier != *b.numericIdentifier)
        return *a.numericIdentifier > *b.numericIdentifier;
    if (a.lastSyncDate != b.lastSyncDate)
        return a.lastSyncDate > b.lastSyncDate;
    return manageBacStandardCompare(a.externalIdentifier, b.externalIdentifier) > 0;
}

} // namespace

std::optional<quint64> ManageBacMessageOrdering::numericIdentifier(const QString &identifier)
{
    qsizetype at = 0;
    bool negative = false;
    if (!identifier.isEmpty() && (identifier[0] == u'+' || identifier[0] == u'-')) {
        negative = identifier[0] == u'-';
        at = 1;
    }
    if (at == identifier.size())
        return std::nullopt;
    quint64 value = 0;
    for (; at < identifier.size(); ++at) {
        const QChar c = identifier[at];
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const quint64 digit = quint64(c.unicode() - u'0');
        if (value > (std::numeric_limits<quint64>::max() - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    if (negative && value != 0)
        return std::nullopt;
    return value;
}

QList<TindrelMessage *> ManageBacMessageOrdering::sorted(const QList<TindrelMessage *> &messages)
{
    // Each identifier is read once, not once per comparison.
    std::vector<MessageKey> keys;
    keys.reserve(size_t(messages.size()));
    for (TindrelMessage *message : messages)
        keys.push_back({message, message->publishedDate(), numericIdentifier(message->externalIdentifier()),
                        message->lastSyncDate(), message->externalIdentifier()});
    std::stable_sort(keys.begin(), keys.end(), newestFirst);
    QList<TindrelMessage *> result;
    result.reserve(messages.size());
    for (const MessageKey &key : keys)
        result.append(key.message);
    return result;
}
