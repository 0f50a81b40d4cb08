#include "Tasks/Backup/TaskMarkdownExporter.h"

#include "Models/TindrelTask.h"
#include "Platform/Calendar.h"
#include "Theme/TindrelFormat.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QStringDecoder>

#include <cmath>

namespace TaskMarkdownExporter {

namespace {

struct Labels
{
    bool chinese = false;
    [[nodiscard]] QString pick(const char *english, const char *chineseText) const
    {
        return chinese ? QString::fromUtf8(chineseText) : QString::fromUtf8(english);
    }
};

QString formatDate(Date date, const QLocale &locale, const Calendar &calendar)
{
    const QDateTime local = date.toDateTime().toTimeZone(calendar.timeZone());
    return locale.toString(local, QStringLiteral("yyyy-MM-dd HH:mm (ddd)"));
}

QString trimmedText(const std::optional<QString> &text)
{
    return text ? text->trimmed() : QString();
}

} // namespace

QString markdown(const TindrelTask &task, const QLocale &locale, const Calendar &calendar)
{
    const Labels l{locale.language() == QLocale::Chinese};
    QStringList lines{QStringLiteral("# ") + task.title(), QString()};
    const auto fact = [&lines](const QString &label, const QString &value) {
        lines.append(QStringLiteral("- **") + label + QStringLiteral("**: ") + value);
    };

    const QString subject = TindrelFormat::subjectDisplayName(task.subject());
    if (!subject.isEmpty())
        fact(l.pick("Subject", "科目"), subject);
    fact(l.pick("Type", "类型"), task.typeTitle());
    fact(l.pick("Priority", "优先级"), task.priority().title());
    if (task.hasDeadline() && task.deadline())
        fact(l.pick("Deadline (DDL)", "截止时间 (DDL)"), formatDate(*task.deadline(), locale, calendar));
    if (task.plannedDate())
        fact(l.pick("Planned Date", "计划日期"), formatDate(*task.plannedDate(), locale, calendar));
    if (task.estimatedMinutes() > 0)
        fact(l.pick("Estimated Time", "预计用时"), QString::number(task.estimatedMinutes()) + QStringLiteral(" min"));
    if (task.isCompleted()) {
        fact(l.pick("Status", "状态"), l.pick("Completed", "已完成"));
    } else {
        const auto percent = qint64(std::round(task.progressFraction() * 100.0));
        fact(l.pick("Status", "状态"), l.pick("Active (", "进行中 (") + QString::number(percent) + QStringLiteral("%)"));
    }
    if (const auto result = task.manageBacAssessmentSummary(); result && !result->isEmpty())
        fact(l.pick("ManageBac Result", "ManageBac 成绩"), *result);

    const auto section = [&lines](const QString &heading, const QString &text) {
        if (text.isEmpty())
            return;
        lines.append(QString());
        lines.append(QStringLiteral("## ") + heading);
        lines.append(QString());
        lines.append(text);
    };
    section(l.pick("Task Description", "任务详情"), task.detailText());
    section(l.pick("Teacher Instructions", "老师原文 / 任务要求"), trimmedText(task.remoteInstructions()));
    section(l.pick("Exam Scope", "考试范围"), task.examScope().trimmed());
    section(l.pick("Notes", "个人笔记"), task.notes().trimmed());
    return lines.join(QLatin1Char('\n'));
}

QString suggestedFilename(const TindrelTask &task)
{
    static const QRegularExpression separators(QStringLiteral("[/\\\\:*?\"<>|\\r\\n\\t]"));
    static const QRegularExpression blanks(QStringLiteral("\\s{2,}"));
    QString name = task.title();
    name.replace(separators, QStringLiteral(" "));
    name.replace(blanks, QStringLiteral(" "));
    name = name.trimmed();
    if (name.isEmpty())
        return QStringLiteral("tindrel-task");
    // Whole characters: a surrogate pair counts once and is never cut in half.
    qsizetype end = 0;
    for (int count = 0; end < name.size() && count < 64; ++count)
        end += (name.at(end).isHighSurrogate() && end + 1 < name.size() && name.at(end + 1).isLowSurrogate()) ? 2 : 1;
    return name.left(end);
}

} // namespace TaskMarkdownExporter

QString TaskMarkdownDocument::markdownType()
{
    return QStringLiteral("text/markdown");
}

QStringList TaskMarkdownDocument::contentTypes()
{
    return {markdownType(), QStringLiteral("text/plain")};
}

StoreResult<TaskMarkdownDocument> TaskMarkdownDocument::fromBytes(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return Failure{StoreError::corruptFile()};
    return TaskMarkdownDocument{std::move(text)};
}
