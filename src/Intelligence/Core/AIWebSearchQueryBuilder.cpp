#include "Intelligence/Core/AIWebSearchQueryBuilder.h"

#include "Intelligence/Core/AIText.h"
#include "Theme/TindrelLocalization.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QTextBoundaryFinder>

#include <algorithm>

namespace {
using namespace AIText;

} // namespace

namespace {
QString replaceAll(QString text, const QRegularExpression &re) { return text.replace(re, QStringLiteral(" ")); }
QRegularExpression re(const char *pattern, bool caseInsensitive = false)
{
    QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
    if (caseInsensitive)
        options |= QRegularExpression::CaseInsensitiveOption;
    return QRegularExpression(QString::fromUtf8(pattern), options);
}
} // namespace

bool AIWebSearchQueryBuilder::hasExplicitWebTrigger(const QString &text)
{
    const QString t = text.trimmed().toLower();
    return t.startsWith(QLatin1String("/web ")) || t == QLatin1String("/web") || t.startsWith(QLatin1String("/search "))
        || t == QLatin1String("/search") || t.contains(QLatin1String(" /web ")) || t.startsWith(u("@联网"))
        || t.startsWith(u("@搜索")) || t.contains(u("联网搜索")) || t.contains(u("上网查")) || t.contains(u("网上查"));
}

QString AIWebSearchQueryBuilder::stripExplicitWebTrigger(const QString &text)
{
    static const QRegularExpression leading = re("^(?:/web|/search)(?:\\s+|$)", true);
    static const QRegularExpression leadingChinese = re("^(?:@联网|@搜索)\\s*", true);
    static const QRegularExpression inner = re("\\s+/web(?:\\s+|$)", true);
    static const QRegularExpression spaces = re("\\s{2,}");
    QString s = text.trimmed();
    s = replaceAll(s, leading);
    s = replaceAll(s, leadingChinese);
    s = replaceAll(s, inner);
    for (const char *phrase : {"联网搜索", "上网查", "网上查"})
        s.replace(u(phrase), QStringLiteral(" "));
    s = replaceAll(s, spaces);
    return s.trimmed();
}

QString AIWebSearchQueryBuilder::sanitize(const QString &text)
{
    static const QRegularExpression email = re("[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,}");
    static const QRegularExpression link = re("https?://\\S+");
    static const QRegularExpression breaks = re("[\\r\\n\\t]+");
    static const QRegularExpression spaces = re("\\s{2,}");
    QString s = stripExplicitWebTrigger(text);
    for (const char *tag : {"/tasks", "@任务", "@tasks"})
        s.replace(u(tag), QStringLiteral(" "), Qt::CaseInsensitive);
    s = replaceAll(s, email);
    s = replaceAll(s, link);
    s = replaceAll(s, breaks);
    s = replaceAll(s, spaces);
    s = s.trimmed();
    if (graphemeCount(s) > 120)
        s = graphemePrefix(s, 120).trimmed();
    return s;
}

QString AIWebSearchQueryBuilder::cleanConversationalQuery(const QString &text)
{
    static const QStringList fillers = list(
        {"请帮我查一下", "请帮我搜一下", "请帮我查", "请帮我", "帮我查一下", "帮我搜一下", "帮我找一下", "我想了解一下",
         "我想知道", "请你告诉我", "能不能告诉我", "能告诉我", "请问一下", "请问", "什么是", "介绍一下", "解释一下",
         "总结一下", "分析一下", "比较一下", "联网搜索", "上网查一下", "上网查", "网上查一下", "网上查", "搜一下",
         "查一下", "是什么意思", "是什么", "有什么区别", "怎么理解", "有哪些", "吗？", "吗?", "呢？", "呢?"});
    static const QRegularExpression english =
        re("(?i)\\b(please|can you|could you|would you|tell me about|explain|search for|look up|find out|what is|what "
           "are|who is|how does|how to|why does|why is)\\b");
    static const QRegularExpression punctuation = re("[？?！!。，“”\"'()（）【】]+");
    static const QRegularExpression spaces = re("\\s{2,}");
    const QString sanitized = sanitize(text);
    QString s = sanitized;
    for (const QString &filler : fillers)
        s.replace(filler, QStringLiteral(" "));
    s = replaceAll(s, english);
    s = replaceAll(s, punctuation);
    s = replaceAll(s, spaces);
    s = s.trimmed();
    return s.isEmpty() ? sanitized : s;
}

bool AIWebSearchQueryBuilder::containsCJK(const QString &text)
{
    for (char32_t c : text.toUcs4())
        if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x3040 && c <= 0x30FF))
            return true;
    return false;
}

QString AIWebSearchQueryBuilder::queryForTask(const QString &title, const QString &subject, const QString &)
{
    static const QRegularExpression englishWords = re("(?i)\\b(due|submit|upload|pdf|docx|managebac|homework|assignment|task)\\b");
    static const QRegularExpression chineseWords = re("(提交|上传|截止|作业|任务|请完成)");
    static const QRegularExpression levels = re("(?i)\\b(HL|SL|MYP|DP|IGCSE|IB|AP|Grade\\s*\\d+)\\b");
    static const QRegularExpression spaces = re("\\s{2,}");
    const QString t = sanitize(replaceAll(replaceAll(title, englishWords), chineseWords));
    const QString s = replaceAll(replaceAll(sanitize(subject), levels), spaces).trimmed();
    const QString q = !s.isEmpty() && !t.contains(s, Qt::CaseInsensitive) ? s + QLatin1Char(' ') + t : t;
    return sanitize(q);
}

QString AIWebSearchQueryBuilder::promptForTaskResearch(const QString &title, const QString &subject, const QString &)
{
    const bool chinese = containsCJK(title) || containsCJK(subject)
        || TindrelLocalization::preferredLocale().language() == QLocale::Chinese;
    const QString s = subject.trimmed();
    if (chinese)
        return u("请帮我围绕任务「") + (s.isEmpty() ? QString() : s + u(" · ")) + title + u("」整理核心概念、参考资料要点和学习切入步骤。");
    return QStringLiteral("Help me research key concepts, reference points, and a concise study approach for the task \"")
        + (s.isEmpty() ? QString() : s + QStringLiteral(": ")) + title + QStringLiteral("\".");
}

QStringList AIWebSearchQueryBuilder::queryTokens(const QString &text)
{
    static const QSet<QString> stopWords = [] {
        QSet<QString> out;
        for (const char *w : {"the", "and", "for", "with", "from", "into", "that", "this", "what", "when", "where", "which",
                              "about", "how", "why", "are", "was", "were", "have", "has", "will", "can", "you"})
            out.insert(QString::fromLatin1(w));
        return out;
    }();
    QStringList tokens;
    auto add = [&](const QString &token) {
        if (!tokens.contains(token))
            tokens.append(token);
    };
    QString latin;
    QStringList cjk;
    auto flushLatin = [&] {
        if (latin.size() >= 2 && !stopWords.contains(latin))
            add(latin);
        latin.clear();
    };
    auto flushCJK = [&] {
        if (cjk.size() == 1)
            add(cjk.first());
        for (qsizetype i = 0; i + 1 < cjk.size(); ++i)
            add(cjk[i] + cjk[i + 1]);
        cjk.clear();
    };
    const QString lower = text.toLower();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, lower);
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end > 0; start = end, end = finder.toNextBoundary()) {
        const QString character = lower.mid(start, end - start);
        const QList<uint> scalars = character.toUcs4();
        const bool asciiWord = scalars.size() == 1 && scalars[0] < 128 && QChar::isLetterOrNumber(scalars[0]);
        const bool han = std::all_of(scalars.begin(), scalars.end(), [](uint c) {
            return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF);
        });
        if (asciiWord) {
            flushCJK();
            latin += character;
        } else if (han && !scalars.isEmpty()) {
            flushLatin();
            cjk.append(character);
        } else {
            flushLatin();
            flushCJK();
        }
    }
    flushLatin();
    flushCJK();
    return tokens;
}
