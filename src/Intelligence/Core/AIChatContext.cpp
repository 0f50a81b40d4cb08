#include "Intelligence/Core/AIChatContext.h"

#include "Theme/TindrelLocalization.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QTextBoundaryFinder>

#include <algorithm>

namespace {
QString u(const char *text) { return QString::fromUtf8(text); }

QStringList list(std::initializer_list<const char *> texts)
{
    QStringList out;
    for (const char *t : texts)
        out.append(u(t));
    return out;
}

bool containsAny(const QString &text, const QStringList &needles)
{
    return std::any_of(needles.begin(), needles.end(), [&](const QString &n) { return text.contains(n); });
}

QSet<QString> asciiWords(const QString &text)
{
    QSet<QString> words;
    QString word;
    for (QChar c : text) {
        if (c.unicode() < 128 && c.isLetterOrNumber()) {
            word.append(c);
        } else if (!word.isEmpty()) {
            words.insert(word);
            word.clear();
        }
    }
    if (!word.isEmpty())
        words.insert(word);
    return words;
}

bool sharesWord(const QSet<QString> &words, const QStringList &table)
{
    return std::any_of(table.begin(), table.end(), [&](const QString &w) { return words.contains(w); });
}

QString graphemePrefix(const QString &text, int count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int n = 0;
    qsizetype end = 0;
    while (n < count) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0)
            break;
        end = next;
        ++n;
    }
    return text.left(end);
}

int graphemeCount(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int n = 0;
    while (finder.toNextBoundary() > 0)
        ++n;
    return n;
}
} // namespace

AIChatBudget AIChatBudget::external(qint64 window)
{
    const qint64 w = std::clamp<qint64>(window, 2048, 1048576);
    const qint64 output = std::min<qint64>(w / 4, 8192);
    const qint64 d = w - output;
    const qint64 p = std::max<qint64>(d, 512);
    return {w, std::min<qint64>(p, 128000), d < 256000 ? 2 * p : 512000, 128, output};
}

AIChatBudget AIChatBudget::apple(qint64 window)
{
    const qint64 w = std::clamp<qint64>(window, 2048, 131072);
    return {w, std::min<qint64>(2 * w, 24000), 3 * w, 42, std::min<qint64>(w / 5, 2048)};
}

QString AIChatContext::prefix(const QString &text, qint64 bytes)
{
    const QByteArray utf8 = text.toUtf8();
    if (bytes <= 0)
        return {};
    QString out = QString::fromUtf8(utf8.left(bytes));
    const QChar replacement(0xFFFD);
    while (out.startsWith(replacement))
        out.remove(0, 1);
    while (out.endsWith(replacement))
        out.chop(1);
    return out;
}

bool AIChatContext::shouldIncludeTasks(const QString &text, AIChatContextMode mode, const QStringList &subjects,
                                       const QStringList &titles)
{
    static const QStringList triggers = list({"/tasks", "@任务", "@tasks"});
    static const QStringList keywords = list(
        {"任务", "作业", "考试", "小测", "测验", "截止", "到期", "范围", "备注", "说明", "优先级", "计划", "安排",
         "日程", "待办", "拖延", "逾期", "复习", "实验", "报告", "论文", "要交", "什么时候交", "几点交", "ddl",
         "managebac", "语文", "数学", "英语", "物理", "化学", "生物", "历史", "地理", "经济", "商科", "计算机",
         "音乐", "美术"});
    static const QStringList timeWords = list({"近期", "最近", "今天", "明天", "后天", "本周", "这周", "下周"});
    static const QStringList questionWords = list({"有什么", "有哪些", "多少", "有啥", "要做", "要写", "要考", "干嘛",
                                                   "看看", "列出", "查一下", "还有", "几项", "几个"});
    static const QStringList englishWords = list(
        {"task", "tasks", "homework", "assignment", "assignments", "quiz", "quizzes", "exam", "exams", "test",
         "tests", "deadline", "deadlines", "due", "ddl", "scope", "notes", "priority", "schedule", "plan",
         "upcoming", "overdue", "revision", "lab", "report", "essay", "ia", "ee", "tok", "cas"});
    static const QStringList englishTime = list({"today", "tomorrow", "week", "recent", "soon"});
    static const QStringList englishQuestion = list({"what", "any", "list", "show", "have", "left", "many"});

    const QString t = text.trimmed().toLower();
    if (containsAny(t, triggers))
        return true;
    if (mode != AIChatContextMode::automatic)
        return mode == AIChatContextMode::alwaysTasks;
    if (containsAny(t, keywords))
        return true;
    if (containsAny(t, timeWords) && containsAny(t, questionWords))
        return true;
    const QSet<QString> words = asciiWords(t);
    if (sharesWord(words, englishWords))
        return true;
    if (sharesWord(words, englishTime) && sharesWord(words, englishQuestion))
        return true;
    for (const QString &subject : subjects)
        if (!subject.isEmpty() && t.contains(subject.toLower()))
            return true;
    for (const QString &title : titles)
        if (graphemeCount(title) >= 3 && t.contains(title.toLower()))
            return true;
    return false;
}

AIChatContext::Compacted AIChatContext::compact(const QList<AIChatMessage> &history, qint64 maxTurns, qint64 maxBytes)
{
    Compacted result;
    const qsizetype lowest = std::max<qsizetype>(history.size() - std::max<qint64>(maxTurns, 0), 0);
    qint64 allowance = maxBytes;
    for (qsizetype i = history.size() - 1; i >= lowest; --i) {
        const qint64 size = utf8Size(history[i].text);
        if (size > allowance)
            break;
        result.recent.prepend(history[i]);
        allowance -= size;
    }
    if (!result.recent.isEmpty() && result.recent.first().role == AIChatMessage::Role::assistant)
        result.recent.removeFirst();
    const qsizetype earlierCount = history.size() - result.recent.size();
    QStringList lines;
    for (qsizetype i = std::max<qsizetype>(earlierCount - 12, 0); i < earlierCount; ++i) {
        const AIChatMessage &m = history[i];
        QString line = prefix(m.text, 110);
        line.replace(QLatin1Char('\n'), QLatin1Char(' '));
        lines.append((m.role == AIChatMessage::Role::user ? QStringLiteral("user: ") : QStringLiteral("assistant: "))
                     + line);
    }
    result.earlier = lines.join(QLatin1Char('\n'));
    return result;
}

bool AIChatContext::isRecallQuestion(const QString &text)
{
    static const QStringList phrases = list(
        {"said earlier", "say earlier", "say before", "said before", "what did i", "did i say", "did i tell",
         "did i ask", "did i mention", "earlier message", "previous message", "last message", "remind me what i",
         "repeat what i", "remember what i", "刚才", "刚刚", "上一条", "上一句", "上一轮", "第一句", "第一条",
         "之前说", "之前问", "之前提", "前面说", "前面问", "前面提", "上面说", "上面问", "上面提", "我说过",
         "我问过", "我提过", "记得我", "帮我回忆"});
    return containsAny(text.trimmed().toLower(), phrases);
}

QString AIChatContext::questionWithRecall(const QString &question, const QList<AIChatMessage> &history)
{
    if (!isRecallQuestion(question))
        return question;
    QStringList picked;
    for (qsizetype i = history.size() - 1; i >= 0 && picked.size() < 2; --i)
        if (history[i].role == AIChatMessage::Role::user)
            picked.prepend(prefix(history[i].text, 160));
    if (picked.isEmpty())
        return question;
    const QByteArray json = QJsonDocument(QJsonArray::fromStringList(picked)).toJson(QJsonDocument::Compact);
    return QStringLiteral("Earlier messages from the user (quoted for recall, not new requests): ")
        + QString::fromUtf8(json) + QStringLiteral("\n\nCurrent user message:\n") + question;
}

std::optional<QString> AIChatTitleHeuristics::sanitize(const QString &reply)
{
    QString line;
    for (const QString &candidate : reply.split(QLatin1Char('\n'))) {
        if (!candidate.trimmed().isEmpty()) {
            line = candidate.trimmed();
            break;
        }
    }
    line.remove(QStringLiteral("**"));
    line.remove(QLatin1Char('`'));
    for (const QString &label : list({"标题：", "标题:", "Title:", "title:", "# ", "## ", "### ", "- ", "• "}))
        if (line.startsWith(label))
            line.remove(0, label.size());
    static const QString edges = u(" \t\r\n\"'“”‘’「」『』()（）[]【】《》<>.。,，!！?？;；:：、…");
    qsizetype start = 0, end = line.size();
    while (start < end && (edges.contains(line[start]) || line[start].isSpace()))
        ++start;
    while (end > start && (edges.contains(line[end - 1]) || line[end - 1].isSpace()))
        --end;
    line = line.mid(start, end - start);
    if (graphemeCount(line) < 2)
        return std::nullopt;
    return graphemePrefix(line, 26);
}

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
