#include "Intelligence/Planning/AIContextBuilder.h"

#include "Intelligence/Planning/AICompactJson.h"
#include "Intelligence/Planning/AIPlanningText.h"
#include "Platform/Calendar.h"
#include "Theme/TindrelLocalization.h"

#include <QtCore/QDateTime>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr double distantFuture = std::numeric_limits<double>::max();

double key(const std::optional<Date> &date, double fallback = distantFuture)
{
    return date ? date->secondsSinceReference() : fallback;
}

qint64 remainingMinutes(const AIPlanningTask &t)
{
    const double minutes = std::trunc((1.0 - t.progress) * double(t.estimatedMinutes));
    if (!std::isfinite(minutes))
        return 0;
    return qint64(std::clamp(minutes, -9.0e15, 9.0e15));
}

qint64 progressPercent(const AIPlanningTask &t)
{
    const double percent = std::round(t.progress * 100.0); // halves away from zero
    return std::isfinite(percent) ? qint64(std::clamp(percent, -9.0e15, 9.0e15)) : 0;
}

QString formatted(Date date, const Calendar &calendar, const QLocale &locale, const QString &pattern)
{
    return locale.toString(date.toDateTime().toTimeZone(calendar.timeZone()), pattern);
}

QString textDateTime(Date date, const Calendar &calendar)
{
    return formatted(date, calendar, QLocale::c(), QStringLiteral("yyyy-MM-dd (ddd) HH:mm"));
}

template<class Key>
QList<AIPlanningTask> sortedBy(QList<AIPlanningTask> tasks, Key key)
{
    std::stable_sort(tasks.begin(), tasks.end(), [&key](const auto &a, const auto &b) { return key(a) < key(b); });
    return tasks;
}

QSet<QUuid> idsOf(const QList<AIPlanningTask> &tasks)
{
    QSet<QUuid> ids;
    for (const AIPlanningTask &t : tasks)
        ids.insert(t.id);
    return ids;
}
} // namespace

QString AIContextBuilder::iso8601(Date date, const Calendar &calendar)
{
    const QDateTime local = date.toDateTime().toTimeZone(calendar.timeZone());
    const QString stamp = local.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
    const int offset = local.offsetFromUtc();
    if (offset == 0)
        return stamp + QLatin1Char('Z');
    const int minutes = std::abs(offset) / 60;
    return stamp + (offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        + QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QList<AIPlanningTask> AIContextBuilder::upcoming(const QList<AIPlanningTask> &tasks, Date now, const Calendar &calendar)
{
    const Date limit = calendar.adding(Calendar::Unit::Day, 7, now);
    QList<AIPlanningTask> kept;
    for (const AIPlanningTask &t : tasks)
        if (!t.deadline || *t.deadline <= limit)
            kept.append(t);
    kept = sortedBy(std::move(kept), [](const AIPlanningTask &t) { return key(t.deadline); });
    if (kept.size() > 30)
        kept.resize(30);
    return kept;
}

QList<AIPlanningTask> AIContextBuilder::upcomingSevenDays(const QList<AIPlanningTask> &tasks, Date now, const Calendar &calendar)
{
    const Date start = calendar.startOfDay(now);
    const Date end = calendar.adding(Calendar::Unit::Day, 7, start);
    auto effective = [](const AIPlanningTask &t) { return t.plannedDate ? t.plannedDate : t.deadline; };
    QList<AIPlanningTask> kept;
    for (const AIPlanningTask &t : tasks) {
        const auto d = effective(t);
        if (d && start <= *d && *d < end)
            kept.append(t);
    }
    return sortedBy(std::move(kept), [&effective](const AIPlanningTask &t) { return key(effective(t)); });
}

QList<AIPlanningTask> AIContextBuilder::overdue(const QList<AIPlanningTask> &tasks, Date now, const Calendar &calendar)
{
    const Date today = calendar.startOfDay(now);
    QList<AIPlanningTask> kept;
    for (const AIPlanningTask &t : tasks)
        if (t.deadline && *t.deadline < today)
            kept.append(t);
    return sortedBy(std::move(kept), [](const AIPlanningTask &t) { return -key(t.deadline); });
}

QString AIContextBuilder::chatSummary(const QList<AIPlanningTask> &tasks, Date now, const Calendar &calendar, qsizetype maxBytes)
{
    const QList<AIPlanningTask> seven = upcomingSevenDays(tasks, now, calendar);
    const QList<AIPlanningTask> overdueList = overdue(tasks, now, calendar);
    const QSet<QUuid> listed = idsOf(seven) + idsOf(overdueList);
    QList<AIPlanningTask> later;
    for (const AIPlanningTask &t : tasks)
        if (!listed.contains(t.id))
            later.append(t);
    later = sortedBy(std::move(later), [](const AIPlanningTask &t) { return key(t.deadline ? t.deadline : t.plannedDate); });

    auto line = [&calendar](qsizetype position, const AIPlanningTask &t) {
        QString out = QString::number(position) + QStringLiteral(". ");
        const QString subject = t.subject.trimmed();
        if (!subject.isEmpty())
            out += QLatin1Char('[') + AIPlanningText::graphemePrefix(subject, 40) + QStringLiteral("] ");
        out += AIPlanningText::graphemePrefix(t.title, 120) + QStringLiteral(" | ");
        out += t.deadline ? QStringLiteral("Due: ") + textDateTime(*t.deadline, calendar) : QStringLiteral("Due: none");
        if (t.plannedDate)
            out += QStringLiteral(" | Planned: ")
                + formatted(*t.plannedDate, calendar, QLocale::c(), QStringLiteral("yyyy-MM-dd (ddd)"));
        out += QStringLiteral(" | Remaining: ") + QString::number(remainingMinutes(t)) + QLatin1Char('m');
        if (t.priority >= 1)
            out += QStringLiteral(" | Priority: High");
        if (t.notes && !t.notes->trimmed().isEmpty()) {
            QString excerpt = AIPlanningText::graphemePrefix(t.notes->trimmed(), 140);
            excerpt.replace(QLatin1Char('\n'), QLatin1Char(' '));
            out += QStringLiteral(" | Notes: ") + AIPlanningText::utf8Prefix(excerpt, 280);
        }
        return out;
    };

    QStringList lines{QStringLiteral("Current time: ") + textDateTime(now, calendar),
                      QStringLiteral("Total incomplete tasks (exact count: %1)").arg(tasks.size()),
                      QStringLiteral("Upcoming 7-day tasks (exact count: %1):").arg(seven.size())};
    if (seven.isEmpty())
        lines.append(QStringLiteral("- None (0 tasks due or planned in the next 7 days)."));
    for (qsizetype i = 0; i < std::min<qsizetype>(15, seven.size()); ++i)
        lines.append(line(i + 1, seven[i]));
    if (!overdueList.isEmpty()) {
        lines.append(QStringLiteral("Overdue incomplete tasks (exact count: %1, showing newest up to 6):").arg(overdueList.size()));
        for (qsizetype i = 0; i < std::min<qsizetype>(6, overdueList.size()); ++i)
            lines.append(line(i + 1, overdueList[i]));
    }
    if (!later.isEmpty()) {
        lines.append(QStringLiteral("Later or undated active tasks (exact count: %1, showing up to 6):").arg(later.size()));
        for (qsizetype i = 0; i < std::min<qsizetype>(6, later.size()); ++i)
            lines.append(line(i + 1, later[i]));
    }

    QByteArray text;
    for (const QString &l : lines) {
        const QByteArray next = text.isEmpty() ? l.toUtf8() : text + '\n' + l.toUtf8();
        if (next.size() > maxBytes)
            break;
        text = next;
    }
    return QString::fromUtf8(text);
}

QString AIContextBuilder::fullTasksJSON(const QList<AIPlanningTask> &tasks, Date now, const Calendar &calendar,
                                        qsizetype maxBytes, const std::optional<QLocale> &locale)
{
    const QSet<QUuid> overdueIDs = idsOf(overdue(tasks, now, calendar));
    const QSet<QUuid> sevenIDs = idsOf(upcomingSevenDays(tasks, now, calendar));
    const QLocale dateLocale = locale.value_or(TindrelLocalization::preferredLocale());
    const QString pattern = QStringLiteral("yyyy-MM-dd HH:mm (ddd)");

    QList<AIPlanningTask> ordered = tasks;
    std::stable_sort(ordered.begin(), ordered.end(), [&overdueIDs](const AIPlanningTask &a, const AIPlanningTask &b) {
        const bool ao = overdueIDs.contains(a.id);
        const bool bo = overdueIDs.contains(b.id);
        if (ao != bo)
            return ao;
        const double ad = key(a.deadline ? a.deadline : a.plannedDate);
        const double bd = key(b.deadline ? b.deadline : b.plannedDate);
        if (ad != bd)
            return ad < bd;
        return a.priority > b.priority;
    });

    auto row = [&](const AIPlanningTask &t, bool includeDetails) {
        using namespace AICompactJson;
        QMap<QString, QByteArray> m{{QStringLiteral("id"), string(aiUuidText(t.id))},
                                    {QStringLiteral("title"), string(t.title)},
                                    {QStringLiteral("subject"), string(t.subject)},
                                    {QStringLiteral("type"), string(t.type)},
                                    {QStringLiteral("priority"), number(t.priority)},
                                    {QStringLiteral("estimatedMinutes"), number(t.estimatedMinutes)},
                                    {QStringLiteral("remainingMinutes"), number(remainingMinutes(t))},
                                    {QStringLiteral("progressPercent"), number(progressPercent(t))},
                                    {QStringLiteral("isOverdue"), boolean(overdueIDs.contains(t.id))},
                                    {QStringLiteral("isWithinNext7Days"), boolean(sevenIDs.contains(t.id))}};
        if (t.deadline) {
            m.insert(QStringLiteral("deadline"), string(formatted(*t.deadline, calendar, dateLocale, pattern)));
            m.insert(QStringLiteral("deadlineISO"), string(iso8601(*t.deadline, calendar)));
        }
        if (t.plannedDate)
            m.insert(QStringLiteral("plannedDate"), string(formatted(*t.plannedDate, calendar, dateLocale, pattern)));
        if (includeDetails) {
            auto trimmed = [](const std::optional<QString> &text) { return text ? text->trimmed() : QString(); };
            const QString detail = trimmed(t.detail);
            const QString instructions = trimmed(t.remoteInstructions);
            const QString scope = trimmed(t.examScope);
            const QString notes = trimmed(t.notes);
            if (!detail.isEmpty())
                m.insert(QStringLiteral("detail"), string(detail));
            if (!instructions.isEmpty())
                m.insert(QStringLiteral("teacherInstructions"), string(instructions));
            if (!scope.isEmpty())
                m.insert(QStringLiteral("examScope"), string(scope));
            // The combined notes already repeat the detail and the instructions.
            if (!notes.isEmpty() && !t.detail && !t.remoteInstructions)
                m.insert(QStringLiteral("notes"), string(notes));
        }
        return object(m);
    };

    // Sorted keys put "tasks" between "overdueCount" and "totalIncompleteCount", so the document is
    // a fixed head, the rows and a fixed tail, and each candidate's size is known without rewriting.
    const QByteArray head = "{\"currentTime\":" + AICompactJson::string(formatted(now, calendar, dateLocale, pattern))
        + ",\"overdueCount\":" + QByteArray::number(overdueIDs.size()) + ",\"tasks\":[";
    const QByteArray tail = "],\"totalIncompleteCount\":" + QByteArray::number(tasks.size())
        + ",\"upcoming7DayCount\":" + QByteArray::number(sevenIDs.size()) + '}';
    QByteArray rows;
    for (const AIPlanningTask &t : ordered) {
        const QByteArray separator = rows.isEmpty() ? QByteArray() : QByteArrayLiteral(",");
        const qsizetype fixed = head.size() + rows.size() + separator.size() + tail.size();
        QByteArray candidate = row(t, true);
        if (fixed + candidate.size() > maxBytes) {
            candidate = row(t, false);
            if (fixed + candidate.size() > maxBytes)
                break;
        }
        rows += separator + candidate;
    }
    return QString::fromUtf8(head + rows + tail);
}
