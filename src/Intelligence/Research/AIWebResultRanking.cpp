#include "Intelligence/Research/AIWebSearchService.h"

#include "Intelligence/Core/AIChatContext.h"
#include "Intelligence/Core/AIText.h"
#include "Intelligence/Core/AIWebSearchQueryBuilder.h"
#include "Platform/OneLineText.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QUrl>

#include <algorithm>

namespace {

struct ScoredSource
{
    AIWebSource source;
    int points = 0;
    int matchCount = 0;
};

int overlapCount(const AIWebSource &source, const QStringList &tokens)
{
    if (tokens.isEmpty())
        return 0;
    const QString haystack = (source.title + QLatin1Char(' ') + source.snippet).toLower();
    return int(std::count_if(tokens.begin(), tokens.end(), [&](const QString &t) { return haystack.contains(t); }));
}

int providerBonus(const AIWebSource &source, bool preferChinese)
{
    const QString &p = source.provider;
    if (p == QLatin1String("Tavily") || p == QLatin1String("Brave") || p == QLatin1String("Google"))
        return 150;
    if (!preferChinese) {
        if (p == QLatin1String("Wikipedia") || p == QLatin1String("OpenAlex"))
            return 130;
        if (p == QLatin1String("Bing"))
            return 115;
        return 0;
    }
    if (p == AIText::u("百度百科") || p == AIText::u("维基百科"))
        return 140;
    if (p == AIText::u("必应"))
        return 120;
    return AIWebSearchQueryBuilder::containsCJK(source.title) ? 80 : 0;
}

int score(const AIWebSource &source, bool preferChinese, int matchCount)
{
    static const QStringList referenceSites = AIText::list(
        {"wikipedia.org", "baike.baidu.com", "britannica.com", "arxiv.org", "openalex.org", "doi.org", "scholar.google",
         ".edu", ".gov", "developer.apple.com", "docs.python.org", "ibo.org", "nature.com", "science.org"});
    int points = matchCount * 220;
    points += std::min(AIText::graphemeCount(source.snippet) / 2, 140);
    const QString address = source.url.toLower();
    if (std::any_of(referenceSites.begin(), referenceSites.end(), [&](const QString &s) { return address.contains(s); }))
        points += 110;
    return points + providerBonus(source, preferChinese);
}

QString trimSlashes(const QString &text)
{
    qsizetype start = 0, end = text.size();
    while (start < end && text[start] == QLatin1Char('/'))
        ++start;
    while (end > start && text[end - 1] == QLatin1Char('/'))
        --end;
    return text.mid(start, end - start);
}

} // namespace

QString AIWebSearchService::cleanSnippet(const QString &text, int maxChars)
{
    static const QRegularExpression tags(QStringLiteral("<[^>]+>"), QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression breaks(QStringLiteral("[\\r\\n\\t]+"), QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression spaces(QStringLiteral("\\s{2,}"), QRegularExpression::UseUnicodePropertiesOption);
    // Control and direction characters go first, as everywhere remote text comes in; a fence marker
    // inside a page's text would end the results block early, so it goes too.
    QString s = OneLineText::cleaned(text, std::max<qsizetype>(text.size(), 1));
    s.remove(AIText::webResultsOpening, Qt::CaseInsensitive);
    s.remove(AIText::webResultsClosing, Qt::CaseInsensitive);
    s.replace(tags, QStringLiteral(" "));
    s.replace(breaks, QStringLiteral(" "));
    s.replace(spaces, QStringLiteral(" "));
    s = s.trimmed();
    if (AIText::graphemeCount(s) <= maxChars)
        return s;
    return AIText::graphemePrefix(s, std::max(maxChars, 0)).trimmed() + QChar(0x2026);
}

bool AIWebSearchService::isSafePublicURL(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    return (scheme == QLatin1String("https") || scheme == QLatin1String("http")) && !url.host().isEmpty();
}

bool AIWebSearchService::isNoisyResult(const AIWebSource &source)
{
    static const QStringList phrases = AIText::list({"sign in", "log in", "enable javascript", "403 forbidden",
                                                     "404 not found", "access denied", "captcha", "请开启javascript",
                                                     "登录后查看"});
    static const QStringList addresses = AIText::list({"/login", "/signup", "/tag/"});
    const QString title = source.title.toLower(), snippet = source.snippet.toLower(), url = source.url.toLower();
    for (const QString &p : phrases)
        if (title.contains(p) || snippet.contains(p))
            return true;
    return std::any_of(addresses.begin(), addresses.end(), [&](const QString &a) { return url.contains(a); });
}

QList<AIWebSource> AIWebSearchService::deduplicateSources(const QList<AIWebSource> &sources, int limit)
{
    QSet<QString> seenAddresses, seenTitles;
    QList<AIWebSource> result;
    for (const AIWebSource &source : sources) {
        if (AIText::graphemeCount(source.snippet.trimmed()) < 8 || isNoisyResult(source))
            continue;
        const QString addressKey = trimSlashes(source.url.toLower());
        const QString titleKey = source.title.toLower().trimmed();
        if (seenAddresses.contains(addressKey))
            continue;
        seenAddresses.insert(addressKey);
        if (seenTitles.contains(titleKey))
            continue;
        seenTitles.insert(titleKey);
        result.append(source);
        if (result.size() >= limit)
            break;
    }
    return result;
}

QList<AIWebSource> AIWebSearchService::deduplicateAndRank(const QList<AIWebSource> &sources, bool preferChinese, int limit,
                                                          const QString &query)
{
    const QList<AIWebSource> unique = deduplicateSources(sources, int(sources.size()));
    const QStringList tokens = AIWebSearchQueryBuilder::queryTokens(query);
    QList<ScoredSource> entries;
    for (const AIWebSource &source : unique) {
        const int matches = overlapCount(source, tokens);
        entries.append({source, score(source, preferChinese, matches), matches});
    }
    const bool anyMatch = std::any_of(entries.begin(), entries.end(), [](const ScoredSource &e) { return e.matchCount > 0; });
    if (!tokens.isEmpty() && anyMatch)
        entries.removeIf([](const ScoredSource &e) { return e.matchCount == 0; });
    std::stable_sort(entries.begin(), entries.end(),
                     [](const ScoredSource &a, const ScoredSource &b) { return a.points > b.points; });
    QList<AIWebSource> result;
    for (qsizetype i = 0; i < entries.size() && i < limit; ++i)
        result.append(entries[i].source);
    return result;
}

QString AIWebSearchService::formatContext(const QList<AIWebSource> &sources, qint64 maxBytes)
{
    QStringList blocks;
    qint64 used = 0;
    for (qsizetype i = 0; i < sources.size() && i < 4; ++i) {
        const QString title = cleanSnippet(sources[i].title, 90);
        const QString snippet = cleanSnippet(sources[i].snippet, 340);
        if (title.isEmpty() || snippet.isEmpty())
            continue;
        const QString provider = cleanSnippet(sources[i].provider, 60);
        const QString block = QLatin1Char('[') + QString::number(i + 1) + QLatin1String("] ") + title + QLatin1String(" (")
            + provider + QLatin1String(")\n") + snippet;
        const qint64 cost = utf8Size(block) + (blocks.isEmpty() ? 0 : 2);
        if (used + cost > maxBytes) {
            if (blocks.isEmpty())
                blocks.append(AIChatContext::prefix(block, maxBytes));
            break;
        }
        used += cost;
        blocks.append(block);
    }
    return blocks.join(QLatin1String("\n\n"));
}
