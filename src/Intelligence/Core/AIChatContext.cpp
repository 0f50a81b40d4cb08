#include "Intelligence/Core/AIChatContext.h"

#include "Intelligence/Core/AIText.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QTextBoundaryFinder>

#include <algorithm>

namespace {
using namespace AIText;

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
