#include "Intelligence/Planning/AIRegex.h"

#include <QtCore/QHash>
#include <QtCore/QMutex>

#include <unicode/regex.h>

#include <memory>

namespace {
/** Compiled patterns, kept for the process: the set is the program's own few fixed patterns. */
const icu::RegexPattern *compiled(const QString &pattern, AIRegex::Case mode)
{
    static QMutex mutex;
    static QHash<QString, std::shared_ptr<icu::RegexPattern>> cache;
    const QString key = (mode == AIRegex::Case::insensitive ? QStringLiteral("i:") : QStringLiteral("s:")) + pattern;
    QMutexLocker lock(&mutex);
    if (auto found = cache.value(key))
        return found.get();
    UErrorCode status = U_ZERO_ERROR;
    UParseError parse;
    const icu::UnicodeString source(reinterpret_cast<const UChar *>(pattern.utf16()), int32_t(pattern.size()));
    std::shared_ptr<icu::RegexPattern> made(
        icu::RegexPattern::compile(source, mode == AIRegex::Case::insensitive ? UREGEX_CASE_INSENSITIVE : 0, parse, status));
    if (U_FAILURE(status))
        made.reset();
    cache.insert(key, made);
    return made.get();
}

QString qText(const icu::UnicodeString &text)
{
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}
} // namespace

std::optional<QList<std::optional<QString>>> AIRegex::captures(const QString &pattern, const QString &text, Case mode)
{
    const icu::RegexPattern *regex = compiled(pattern, mode);
    if (!regex)
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString input(reinterpret_cast<const UChar *>(text.utf16()), int32_t(text.size()));
    std::unique_ptr<icu::RegexMatcher> matcher(regex->matcher(input, status));
    if (U_FAILURE(status) || !matcher->find(status) || U_FAILURE(status))
        return std::nullopt;
    QList<std::optional<QString>> groups;
    for (int32_t i = 0; i <= matcher->groupCount(); ++i) {
        if (matcher->start(i, status) < 0 || U_FAILURE(status)) {
            groups.append(std::nullopt);
            status = U_ZERO_ERROR;
            continue;
        }
        groups.append(qText(matcher->group(i, status)));
    }
    return groups;
}

std::optional<QString> AIRegex::firstMatch(const QString &pattern, const QString &text, Case mode)
{
    const auto groups = captures(pattern, text, mode);
    if (!groups)
        return std::nullopt;
    return groups->first();
}
