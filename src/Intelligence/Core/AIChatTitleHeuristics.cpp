#include "Intelligence/Core/AIChatTitleHeuristics.h"

#include "Intelligence/Core/AIText.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTextBoundaryFinder>

namespace {
using namespace AIText;

bool isTitleLineBreak(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029;
}

QStringList titleLines(const QString &text)
{
    QStringList lines;
    QString line;
    for (QChar c : text) {
        if (isTitleLineBreak(c)) {
            lines.append(line);
            line.clear();
        } else {
            line.append(c);
        }
    }
    lines.append(line);
    return lines;
}

QString trimHorizontal(const QString &text)
{
    qsizetype start = 0, end = text.size();
    auto horizontal = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (start < end && horizontal(text[start]))
        ++start;
    while (end > start && horizontal(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

// The first `limit` characters, ended where a word ends when the cut would split one ("Explain
// photosynthesis bri" reads "Explain photosynthesis"). A title of one long word, or of a script
// written without spaces, is cut at the character, never inside one.
QString titlePrefix(const QString &line, qsizetype limit)
{
    const QString cut = graphemePrefix(line, limit);
    if (cut.size() >= line.size())
        return cut;
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, line);
    words.setPosition(cut.size());
    if (words.isAtBoundary() && !(line.at(cut.size()).isLetterOrNumber() && cut.back().isLetterOrNumber()))
        return trimHorizontal(cut);
    const qsizetype start = words.toPreviousBoundary();
    const QString shorter = start > 0 ? trimHorizontal(line.left(start)) : QString();
    // A space must lie before the cut: Chinese has a word boundary between most characters.
    if (shorter.isEmpty() || !cut.contains(QLatin1Char(' ')) || graphemeCount(shorter) < limit / 2)
        return cut;
    return shorter;
}

} // namespace

std::optional<QString> AIChatTitleHeuristics::sanitize(const QString &reply)
{
    QString line;
    for (const QString &candidate : titleLines(reply)) {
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
    static const QString edges = u(" \t\n\r\"'“”‘’「」『』《》【】[]。！？!?.,:：;；");
    qsizetype start = 0, end = line.size();
    while (start < end && edges.contains(line[start]))
        ++start;
    while (end > start && edges.contains(line[end - 1]))
        --end;
    line = line.mid(start, end - start);
    if (graphemeCount(line) < 2)
        return std::nullopt;
    return titlePrefix(line, 26);
}

std::optional<QString> AIChatTitleHeuristics::fallbackTitle(const QList<AIChatMessage> &messages)
{
    for (const AIChatMessage &m : messages) {
        if (m.role != AIChatMessage::Role::assistant)
            continue;
        for (const QString &raw : titleLines(m.text)) {
            const QString line = trimHorizontal(raw);
            if (!line.startsWith(QLatin1String("### ")) && !line.startsWith(QLatin1String("## "))
                && !line.startsWith(QLatin1String("# ")))
                continue;
            if (const std::optional<QString> heading = sanitize(line); heading && graphemeCount(*heading) <= 20)
                return heading;
        }
        break; // only the first reply is looked at
    }
    const auto first = std::find_if(messages.begin(), messages.end(),
                                    [](const AIChatMessage &m) { return m.role == AIChatMessage::Role::user; });
    if (first == messages.end())
        return std::nullopt;
    QString s = QString(first->text).replace(QLatin1Char('\n'), QLatin1Char(' ')).trimmed();
    for (const QString &greeting : list({"你好，", "你好,", "你好 ", "请问一下", "请问", "帮我一下", "帮我看一下", "帮我",
                                         "能不能帮我", "可以帮我", "Hi, ", "Hello, ", "Can you ", "Could you ", "Please "}))
        if (s.startsWith(greeting) && graphemeCount(s) > graphemeCount(greeting) + 2)
            s = trimHorizontal(s.mid(greeting.size()));
    if (std::optional<QString> title = sanitize(graphemePrefix(s, 32)))
        return title;
    return graphemePrefix(first->text, 52);
}
