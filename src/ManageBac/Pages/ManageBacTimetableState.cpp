#include "ManageBac/Pages/ManageBacTimetableState.h"

#include "ManageBac/Pages/ManageBacWeeklyTimetable.h"
#include "Models/TindrelScheduleEvent.h"
#include "Theme/TindrelFormat.h"

ManageBacTimetableState::ManageBacTimetableState(QObject *parent) : ManageBacPageState(events, parent) {}

QVariantList ManageBacTimetableState::days() const
{
    const Calendar cal = calendar();
    const QLocale locale;
    QVariantList result;
    for (const auto &[weekday, lessons] : ManageBacWeeklyTimetable::days(storedEvents(), cal)) {
        QVariantList rows;
        for (const TindrelScheduleEvent *lesson : lessons)
            rows.append(QVariantMap{{QStringLiteral("id"), lesson->id().toString(QUuid::WithoutBraces)},
                                    {QStringLiteral("start"), TindrelFormat::skeleton(lesson->startDate(), "jmm", locale, cal.timeZone())},
                                    {QStringLiteral("end"), TindrelFormat::skeleton(lesson->endDate(), "jmm", locale, cal.timeZone())},
                                    {QStringLiteral("title"), lesson->title()},
                                    {QStringLiteral("location"), lesson->location().value_or(QString())},
                                    {QStringLiteral("teachers"), lesson->teacherNames().join(QStringLiteral(", "))}});
        // Qt counts Monday as 1, the calendar's weekday numbers count it as 2.
        result.append(QVariantMap{{QStringLiteral("weekday"), weekday},
                                  {QStringLiteral("name"), locale.standaloneDayName(weekday - 1, QLocale::LongFormat)},
                                  {QStringLiteral("lessons"), rows}});
    }
    return result;
}

#include "moc_ManageBacTimetableState.cpp"
