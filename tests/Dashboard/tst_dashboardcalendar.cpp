// The calendar section's rules: the month grid and its figures, the month's first selection and
// navigation, the week strip's days and their tasks, and what a task's details popover shows.
#include "Dashboard/CalendarPreviewSnapshot.h"
#include "Dashboard/CalendarTaskDetails.h"
#include "Dashboard/HomeWeekCalendarSchedule.h"
#include "Dashboard/PlanningDestinationSummary.h"
#include "Theme/TindrelLocalization.h"

#include "DashboardFixture.h"
#include "TestMain.h"

using namespace Qt::StringLiterals;

namespace {

QList<int> dayNumbers(const QList<Date> &days, const Calendar &calendar)
{
    QList<int> numbers;
    for (const Date day : days)
        numbers.append(calendar.components(day).day);
    return numbers;
}

} // namespace

class tst_dashboardcalendar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    void cleanup() { TindrelLocalization::setUiLanguagesOverride(std::nullopt); }

    void monthGrid_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("blanks");
        QTest::addColumn<int>("rows");
        const QLocale gb(QLocale::English, QLocale::UnitedKingdom);
        const QLocale us(QLocale::English, QLocale::UnitedStates);
        QTest::newRow("February 2021 starts on a Monday") << gb << 2021 << 2 << 0 << 4;
        QTest::newRow("December 2024 starts on a Sunday") << gb << 2024 << 12 << 6 << 6;
        QTest::newRow("Sunday-first locale, still Monday first") << us << 2024 << 12 << 6 << 6;
        QTest::newRow("December 2026 starts on a Tuesday") << gb << 2026 << 12 << 1 << 5;
        QTest::newRow("March 2026 loses an hour") << gb << 2026 << 3 << 6 << 6;
    }
    void monthGrid()
    {
        QFETCH(QLocale, locale);
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, blanks);
        DashboardFixture f(locale);
        const auto s = CalendarPreviewSnapshot::build({}, f.at(year, month, 15, 12), std::nullopt, f.calendar);
        const int days = f.calendar.daysInMonth(f.at(year, month, 1));
        QCOMPARE(s.calendarDays.size(), blanks + days);
        QTEST(int(s.rowCount()), "rows");
        for (int i = 0; i < blanks; ++i)
            QVERIFY(!s.calendarDays.at(i));
        for (int d = 1; d <= days; ++d) {
            const std::optional<Date> cell = s.calendarDays.at(blanks + d - 1);
            QVERIFY(cell);
            QCOMPARE(*cell, f.calendar.startOfDay(f.at(year, month, d, 12)));
        }
        QCOMPARE(s.monthTaskCount, 0);
        QVERIFY(!s.firstDeadline);
    }

    // The month runs from its first instant to the next month's first instant, both included.
    void monthCountsOnlyItsDeadlines()
    {
        DashboardFixture f;
        f.task(QStringLiteral("last minute of the month"), f.at(2026, 12, 31, 23, 59));
        f.task(QStringLiteral("first instant of January"), f.at(2027, 1, 1));
        f.task(QStringLiteral("November"), f.at(2026, 11, 30, 23, 59));
        f.task(QStringLiteral("planned only"))->setPlannedDate(f.at(2026, 12, 10, 9));
        const auto december = CalendarPreviewSnapshot::build(f.all(), f.at(2026, 12, 5), std::nullopt, f.calendar);
        QCOMPARE(december.monthTaskCount, 2);
        QCOMPARE(*december.firstDeadline, f.at(2026, 12, 31, 23, 59));
        QVERIFY(december.taskTints(f.at(2026, 12, 10)).isEmpty());

        DashboardFixture early;
        early.task(QStringLiteral("first instant of January"), early.at(2027, 1, 1));
        early.task(QStringLiteral("mid December"), early.at(2026, 12, 20, 9));
        const auto s = CalendarPreviewSnapshot::build(early.all(), early.at(2026, 12, 5), std::nullopt, early.calendar);
        QCOMPARE(s.monthTaskCount, 2);
        QCOMPARE(*s.firstDeadline, early.at(2026, 12, 20, 9));
    }

    // Five tasks on one day: all counted and listed, three dots in the given order, repeats kept.
    void busyDayDotsAndOrder()
    {
        DashboardFixture f;
        const std::array types{TaskType::exam, TaskType::exam, TaskType::ia, TaskType::revision, TaskType::tok};
        QList<TindrelTask *> made;
        for (int i = 0; i < 5; ++i) {
            TindrelTask *task = f.task(QStringLiteral("t%1").arg(i), f.at(2026, 12, 18, 8 + i));
            task->setType(types[i]);
            made.append(task);
        }
        made[0]->setIsCompleted(true);  // completed goes last
        made[4]->setImportance(2);      // higher importance first
        // t1, t2, t3 share importance 1: the newest created first.
        const auto s = CalendarPreviewSnapshot::build(f.all(), f.at(2026, 12, 1), f.at(2026, 12, 18, 23), f.calendar);
        QCOMPARE(s.monthTaskCount, 5);
        QCOMPARE(s.taskTints(f.at(2026, 12, 18, 6)),
                 (QList<ModelColor>{TaskType(TaskType::exam).tint(), TaskType(TaskType::exam).tint(),
                                    TaskType(TaskType::ia).tint()}));
        QCOMPARE(titles(s.selectedTasks), (QStringList{"t4", "t3", "t2", "t1", "t0"}));

        const auto none = CalendarPreviewSnapshot::build(f.all(), f.at(2026, 12, 1), f.at(2026, 12, 19), f.calendar);
        QVERIFY(none.selectedTasks.isEmpty());
    }

    void initialSelection_data()
    {
        QTest::addColumn<Date>("monthDate");
        QTest::addColumn<Date>("expected");
        DashboardFixture f; // now: Wednesday 16 December 2026, 10:00
        QTest::newRow("current month: now, though earlier deadlines exist") << f.at(2026, 12, 2) << f.now;
        QTest::newRow("another month: its earliest deadline") << f.at(2027, 1, 31) << f.at(2027, 1, 9, 8, 30);
        QTest::newRow("a month without deadlines: its first day") << f.at(2027, 3, 12) << f.at(2027, 3, 1);
    }
    void initialSelection()
    {
        QFETCH(Date, monthDate);
        DashboardFixture f;
        f.task(QStringLiteral("early December"), f.at(2026, 12, 1, 9));
        f.task(QStringLiteral("later in January"), f.at(2027, 1, 20, 9));
        f.task(QStringLiteral("January"), f.at(2027, 1, 9, 8, 30));
        QFETCH(Date, expected);
        QCOMPARE(*CalendarPreviewSnapshot::initialSelection(f.all(), monthDate, f.now, f.calendar), expected);
    }

    // From 31 January the next month is February, clamped to its last day.
    void nextMonthClampsTheDay()
    {
        DashboardFixture f;
        const Date next = f.calendar.adding(Calendar::Unit::Month, 1, f.at(2027, 1, 31, 15));
        QCOMPARE(next, f.at(2027, 2, 28, 15));
        QCOMPARE(*CalendarPreviewSnapshot::initialSelection({}, next, f.now, f.calendar), f.at(2027, 2, 1));
    }

    void weekDays_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<Date>("date");
        QTest::addColumn<QList<int>>("days");
        const QLocale gb(QLocale::English, QLocale::UnitedKingdom);
        const QLocale us(QLocale::English, QLocale::UnitedStates);
        DashboardFixture f;
        QTest::newRow("Wednesday") << gb << f.now << QList<int>{14, 15, 16, 17, 18, 19, 20};
        QTest::newRow("a Sunday where weeks start on Sunday") << us << f.at(2026, 12, 20, 22)
                                                              << QList<int>{14, 15, 16, 17, 18, 19, 20};
        QTest::newRow("Monday midnight") << us << f.at(2026, 12, 14) << QList<int>{14, 15, 16, 17, 18, 19, 20};
        QTest::newRow("across the clock change") << gb << f.at(2026, 3, 29, 12) << QList<int>{23, 24, 25, 26, 27, 28, 29};
    }
    void weekDays()
    {
        QFETCH(QLocale, locale);
        QFETCH(Date, date);
        DashboardFixture f(locale);
        const QList<Date> days = HomeWeekCalendarSchedule::days(date, f.calendar);
        QTEST(dayNumbers(days, f.calendar), "days");
        for (const Date day : days)
            QCOMPARE(day, f.calendar.startOfDay(day));
        QCOMPARE(f.calendar.weekday(days.first()), 2);
    }

    // The deadline places a task when its switch is on, else the planned date; live tasks only.
    void weekPlacement()
    {
        DashboardFixture f;
        TindrelTask *planned = f.task(QStringLiteral("planned Wednesday"));
        planned->setPlannedDate(f.at(2026, 12, 16, 15));
        TindrelTask *due = f.task(QStringLiteral("due Thursday, planned Wednesday"), f.at(2026, 12, 17, 9));
        due->setPlannedDate(f.at(2026, 12, 16, 9));
        TindrelTask *switchedOn = f.task(QStringLiteral("switch on, no date"));
        switchedOn->setHasDeadline(true);
        switchedOn->setPlannedDate(f.at(2026, 12, 16, 11));
        TindrelTask *switchedOff = f.task(QStringLiteral("switch off, stored deadline"), f.at(2026, 12, 17, 8));
        switchedOff->setHasDeadline(false);
        f.task(QStringLiteral("deleted"), f.at(2026, 12, 16, 12))->setDeletedDate(f.now);
        f.task(QStringLiteral("archived"), f.at(2026, 12, 16, 12))->setArchivedDate(f.now);
        f.task(QStringLiteral("done"), f.at(2026, 12, 16, 8))->setIsCompleted(true);

        QCOMPARE(titles(HomeWeekCalendarSchedule::tasks(f.all(), f.at(2026, 12, 16, 23), f.calendar)),
                 (QStringList{"done", "planned Wednesday"}));
        QCOMPARE(titles(HomeWeekCalendarSchedule::tasks(f.all(), f.at(2026, 12, 17), f.calendar)),
                 QStringList{"due Thursday, planned Wednesday"});
        QVERIFY(!HomeWeekCalendarSchedule::date(*switchedOn));
        QVERIFY(!HomeWeekCalendarSchedule::date(*switchedOff));
    }

    // Same instant: the identifiers' upper-case text decides, whatever the input order.
    void weekOrderIsTotal()
    {
        DashboardFixture f;
        TindrelTask *later = f.task(QStringLiteral("later"), f.at(2026, 12, 18, 16));
        TindrelTask *a = f.task(QStringLiteral("a"), f.at(2026, 12, 18, 9));
        TindrelTask *b = f.task(QStringLiteral("b"), f.at(2026, 12, 18, 9));
        a->setId(QUuid(QStringLiteral("0f000000-0000-4000-8000-000000000000")));
        b->setId(QUuid(QStringLiteral("0a000000-0000-4000-8000-0000000000ff")));
        const QList<TindrelTask *> forward{later, a, b};
        const QList<TindrelTask *> backward{b, a, later};
        const QStringList expected{"b", "a", "later"};
        QCOMPARE(titles(HomeWeekCalendarSchedule::tasks(forward, f.at(2026, 12, 18), f.calendar)), expected);
        QCOMPARE(titles(HomeWeekCalendarSchedule::tasks(backward, f.at(2026, 12, 18), f.calendar)), expected);
    }

    void movingByWeeks()
    {
        DashboardFixture f;
        const Date wednesday = f.at(2026, 6, 10, 14, 30);
        QCOMPARE(HomeWeekCalendarSchedule::moving(wednesday, -1, f.calendar), f.at(2026, 6, 3, 14, 30));
        QCOMPARE(HomeWeekCalendarSchedule::moving(f.at(2026, 3, 25, 14, 30), 1, f.calendar), f.at(2026, 4, 1, 14, 30));
    }

    void detailsSections()
    {
        DashboardFixture f;
        TindrelTask *bare = f.task(QStringLiteral("bare"));
        const QVariantMap empty = CalendarTaskDetails::content(*bare, f.calendar.locale(), f.calendar.timeZone());
        for (const char *key : {"deadlineText", "plannedText", "description", "examScope", "notes"})
            QVERIFY2(empty.value(QLatin1String(key)).toString().isEmpty(), key);
        QVERIFY(!empty.value(QStringLiteral("isManageBac")).toBool());

        TindrelTask *switchedOff = f.task(QStringLiteral("switched off"), f.at(2026, 12, 17, 8));
        switchedOff->setHasDeadline(false);
        switchedOff->setNotes(QStringLiteral(" \n\t\n "));
        switchedOff->setExamScope(QStringLiteral("\nChapters 3–5\n"));
        const QVariantMap off = CalendarTaskDetails::content(*switchedOff, f.calendar.locale(), f.calendar.timeZone());
        QVERIFY(off.value(QStringLiteral("deadlineText")).toString().isEmpty());
        QVERIFY(off.value(QStringLiteral("notes")).toString().isEmpty());
        QCOMPARE(off.value(QStringLiteral("examScope")).toString(), QStringLiteral("\nChapters 3–5\n"));

        TindrelTask *school = f.task(QStringLiteral("school"), f.at(2026, 12, 17, 8));
        school->setExternalSourceRawValue(QStringLiteral("manageBac"));
        school->setPlannedDate(f.at(2026, 12, 16, 19, 5));
        const QVariantMap imported = CalendarTaskDetails::content(*school, f.calendar.locale(), f.calendar.timeZone());
        QVERIFY(imported.value(QStringLiteral("isManageBac")).toBool());
        QVERIFY(!imported.value(QStringLiteral("deadlineText")).toString().isEmpty());
        QVERIFY(!imported.value(QStringLiteral("plannedText")).toString().isEmpty());
    }

    // The student's deadlines are whole days kept at their start: showing that midnight would read as the
    // day before. Only a time the school gave is shown, on the details, Today and This Week alike.
    void deadlineTimeOnlyWhereOneWasGiven_data()
    {
        QTest::addColumn<bool>("school");
        QTest::addColumn<int>("hour");
        QTest::addColumn<QString>("details");
        QTest::addColumn<QString>("today");
        QTest::addColumn<QString>("week");
        QTest::newRow("own task, a day") << false << 0 << u"17 Dec 2026"_s << u"1 task"_s << u"1 task · Thu"_s;
        QTest::newRow("school task with a time") << true << 15 << u"17 Dec 2026, 15:00"_s << u"1 task · 15:00"_s
                                                 << u"1 task · Thu 15:00"_s;
        QTest::newRow("school task, a day") << true << 0 << u"17 Dec 2026"_s << u"1 task"_s << u"1 task · Thu"_s;
    }
    void deadlineTimeOnlyWhereOneWasGiven()
    {
        QFETCH(bool, school);
        QFETCH(int, hour);
        DashboardFixture f;
        TindrelTask *due = f.task(u"Essay"_s, f.at(2026, 12, 17, hour));
        if (school)
            due->setExternalSourceRawValue(u"manageBac"_s);
        QTEST(CalendarTaskDetails::content(*due, f.calendar.locale(), f.calendar.timeZone()).value(u"deadlineText"_s).toString(),
              "details");
        QTEST(PlanningDestinationSummary::text(false, f.all(), f.now, f.calendar), "week");
        // The same deadline seen on its own day.
        const Date thursday = f.at(2026, 12, 17, 9);
        QTEST(PlanningDestinationSummary::text(true, f.all(), thursday, f.calendar), "today");
    }

    void detailsDateText_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("expected");
        QTest::newRow("12-hour clock") << QLocale(QLocale::English, QLocale::UnitedStates) << QStringLiteral("Dec 17, 2026, 7:05 PM");
        QTest::newRow("24-hour clock") << QLocale(QLocale::English, QLocale::UnitedKingdom) << QStringLiteral("17 Dec 2026, 19:05");
        QTest::newRow("Chinese") << QLocale(QLocale::Chinese, QLocale::China) << QStringLiteral("2026年12月17日 19:05");
    }
    void detailsDateText()
    {
        QFETCH(QLocale, locale);
        DashboardFixture f;
        QString text = CalendarTaskDetails::dateText(f.at(2026, 12, 17, 19, 5), true, locale, f.calendar.timeZone());
        text.replace(QChar(0x202F), u' ');
        QTEST(text, "expected");
    }

    void detailsLanguagePick_data()
    {
        QTest::addColumn<QStringList>("languages");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Chinese, China") << QStringList{"zh-CN"} << QStringLiteral("查看完整任务");
        QTest::newRow("Chinese, Taiwan") << QStringList{"zh-Hant-TW"} << QStringLiteral("查看完整任务");
        QTest::newRow("English") << QStringList{"en-GB"} << QStringLiteral("Open Task Details");
        QTest::newRow("French") << QStringList{"fr-FR"} << QStringLiteral("Open Task Details");
        QTest::newRow("none") << QStringList{} << QStringLiteral("Open Task Details");
    }
    void detailsLanguagePick()
    {
        QFETCH(QStringList, languages);
        TindrelLocalization::setUiLanguagesOverride(languages);
        QTEST(CalendarTaskDetails::text(QStringLiteral("Open Task Details"), QStringLiteral("查看完整任务")), "expected");
    }
};

TINDREL_TEST_MAIN(tst_dashboardcalendar)
#include "tst_dashboardcalendar.moc"
