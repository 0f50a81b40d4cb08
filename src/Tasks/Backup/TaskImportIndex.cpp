#include "Tasks/Backup/TaskImportIndex.h"

#include "Models/TindrelTask.h"
#include "Platform/Calendar.h"

#include <cmath>

namespace TaskImportIdentity {

namespace {

QString minuteText(const std::optional<Date> &date)
{
    if (!date)
        return QStringLiteral("none");
    return QString::number(qint64(std::trunc(date->unixTime() / 60.0)));
}

} // namespace

QString normalizedImportText(const QString &text)
{
    // Compatibility decomposition folds character width (and splits accents off their letters),
    // dropping the combining marks folds the diacritics, case folding does the rest.
    const QString decomposed = text.trimmed().normalized(QString::NormalizationForm_KD);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing || c.category() == QChar::Mark_Enclosing)
            continue;
        folded.append(c);
    }
    return folded.toCaseFolded().toLower();
}

QString importFingerprint(const TindrelTask &task)
{
    return QStringList{normalizedImportText(task.title()), normalizedImportText(task.subject()),
                       task.type().rawValue(), minuteText(task.deadline()), minuteText(task.createdDate())}
        .join(QLatin1Char('|'));
}

std::optional<QString> occurrenceDayIdentifier(const TindrelTask &task, const Calendar &calendar)
{
    if (task.deadlineDayIdentifier())
        return task.deadlineDayIdentifier();
    const std::optional<Date> date = task.recurrenceOccurrenceDate() ? task.recurrenceOccurrenceDate() : task.deadline();
    if (!date)
        return std::nullopt;
    const DateComponents day = calendar.components(*date);
    return QString::asprintf("%04d-%02d-%02d", day.year, day.month, day.day);
}

QStringList importIdentityKeys(const TindrelTask &task, const Calendar &calendar)
{
    QStringList keys;
    if (task.externalSourceRawValue() && task.externalIdentifier())
        keys.append(QStringLiteral("external:") + *task.externalSourceRawValue() + QLatin1Char(':')
                    + *task.externalIdentifier());
    keys.append(QStringLiteral("id:") + task.id().toString(QUuid::WithoutBraces).toUpper());
    keys.append(QStringLiteral("task:") + importFingerprint(task));
    if (task.isRecurring()) {
        if (const auto day = occurrenceDayIdentifier(task, calendar))
            keys.append(QStringList{QStringLiteral("recurring"), normalizedImportText(task.title()),
                                    normalizedImportText(task.subject()), task.type().rawValue(), *day}
                            .join(QLatin1Char('|')));
    }
    return keys;
}

} // namespace TaskImportIdentity

TaskImportIndex::TaskImportIndex(Calendar calendar, const QList<TindrelTask *> &tasks) : m_calendar(std::move(calendar))
{
    m_tasksByIdentity.reserve(tasks.size() * 3);
    for (TindrelTask *task : tasks)
        insert(task);
}

void TaskImportIndex::insert(TindrelTask *task)
{
    for (const QString &key : TaskImportIdentity::importIdentityKeys(*task, m_calendar))
        m_tasksByIdentity.insert(key, task);
}

TindrelTask *TaskImportIndex::duplicate(const TindrelTask &task) const
{
    for (const QString &key : TaskImportIdentity::importIdentityKeys(task, m_calendar)) {
        if (const auto it = m_tasksByIdentity.constFind(key); it != m_tasksByIdentity.constEnd())
            return it.value();
    }
    return nullptr;
}
