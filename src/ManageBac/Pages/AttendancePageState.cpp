#include "ManageBac/Pages/AttendancePageState.h"

#include "ManageBac/ManageBacAttendanceOverview.h"
#include "ManageBac/Pages/AttendanceSummary.h"
#include "ManageBac/Pages/AttendanceWeeks.h"
#include "Models/TindrelScheduleEvent.h"
#include "Theme/TindrelFormat.h"

AttendancePageState::AttendancePageState(QObject *parent) : ManageBacPageState(events | connection, parent) {}

std::optional<ManageBacAttendanceOverview> AttendancePageState::overview() const
{
    return storedConnection() ? storedConnection()->attendanceOverview : std::nullopt;
}

bool AttendancePageState::isEmpty() const
{
    return storedEvents().isEmpty() && !overview();
}

QList<Date> AttendancePageState::weeks() const
{
    return AttendanceWeeks::weeks(storedEvents(), now(), overview(), calendar());
}

Date AttendancePageState::week() const
{
    return m_selectedWeek.value_or(AttendanceWeeks::weekStart(now(), calendar()));
}

QList<const TindrelScheduleEvent *> AttendancePageState::filtered() const
{
    return AttendanceWeeks::lessons(storedEvents(), week(), calendar());
}

QStringList AttendancePageState::weekLabels() const
{
    const Calendar cal = calendar();
    QStringList labels;
    for (Date date : weeks())
        labels.append(TindrelFormat::skeleton(date, "yMMMd", QLocale(), cal.timeZone()));
    return labels;
}

int AttendancePageState::selectedIndex() const
{
    return int(weeks().indexOf(week()));
}

void AttendancePageState::selectWeek(int index)
{
    const QList<Date> all = weeks();
    if (index < 0 || index >= all.size() || m_selectedWeek == all[index])
        return;
    m_selectedWeek = all[index];
    Q_EMIT changed();
}

QVariantMap AttendancePageState::metrics() const
{
    return metricsMap(AttendanceSummary(filtered(), AttendanceWeeks::matchingOverview(week(), overview(), calendar())));
}

QVariantList AttendancePageState::sections() const
{
    const QTimeZone zone = calendar().timeZone();
    const QLocale locale;
    QVariantList result;
    for (const auto &[title, lessons] : AttendanceWeeks::sections(filtered())) {
        QVariantList rows;
        for (const TindrelScheduleEvent *lesson : lessons) {
            const AttendanceStatus status = AttendanceStatus::fromStoredValue(lesson->attendanceStatus());
            rows.append(QVariantMap{{QStringLiteral("date"), TindrelFormat::skeleton(lesson->startDate(), "EEEMMMdjmm", locale, zone)},
                                    {QStringLiteral("state"), status.rawValue()},
                                    {QStringLiteral("title"), status.title()},
                                    {QStringLiteral("symbol"), status.symbol()}});
        }
        result.append(QVariantMap{{QStringLiteral("title"), title}, {QStringLiteral("rows"), rows}});
    }
    return result;
}

QString AttendancePageState::lastSynced() const
{
    const QList<const TindrelScheduleEvent *> lessons = filtered();
    if (lessons.isEmpty())
        return {};
    Date latest = lessons.first()->lastSyncDate();
    for (const TindrelScheduleEvent *lesson : lessons)
        latest = std::max(latest, lesson->lastSyncDate());
    return TindrelFormat::skeleton(latest, "MMMdjmm", QLocale(), calendar().timeZone());
}

#include "moc_AttendancePageState.cpp"
