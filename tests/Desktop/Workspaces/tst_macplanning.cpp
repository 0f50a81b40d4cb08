// The Today and This Week page's bucketing: the day boundaries, the deadline flag, Sunday- and
// Monday-first weeks, what is counted, and the page's state over a real store file, where a
// completed task leaves every list by itself and each kind of change of one task leaves the page
// as bucketing everything again would.
#include "Desktop/Workspaces/MacCompactTaskRow.h"
#include "Desktop/Workspaces/MacPlanningSections.h"
#include "Desktop/Workspaces/MacPlanningState.h"
#include "Platform/CalendarSource.h"
#include "Tasks/Services/TaskServices.h"
#include "Models/ModelContainer.h"
#include "Models/TindrelPersistence.h"
#include "Models/TindrelTask.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "TestMain.h"

#include <QtCore/QTemporaryDir>

#include <functional>
#include <QtTest/QSignalSpy>

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {
const QTimeZone berlin("Europe/Berlin");

/** Wednesday 16 December 2026 plus `days`, at the given wall-clock time in Berlin. */
Date at(int days, int hour = 9, int minute = 0)
{
    return Date::fromDateTime(QDateTime(QDate(2026, 12, 16).addDays(days), QTime(hour, minute), berlin));
}
const Date now = at(0, 10, 30);

struct Spec
{
    std::optional<Date> deadline;
    bool hasDeadline = false;
    std::optional<Date> planned;
    bool completed = false;
    bool archived = false;
    bool deleted = false;
};

std::unique_ptr<TindrelTask> make(const Spec &spec, const QString &title = QStringLiteral("Task"), double created = 0)
{
    auto task = std::make_unique<TindrelTask>(QUuid::createUuid(), title, QStringLiteral("Physics"), TaskType::assignment,
                                              spec.deadline, true, false, ProgressState::percentage(0),
                                              QString(), Date(created), spec.completed, std::nullopt, 1, spec.planned);
    // A deadline stays stored when its flag is switched off.
    task->setHasDeadline(spec.hasDeadline);
    if (spec.archived)
        task->setArchivedDate(at(-3));
    if (spec.deleted)
        task->setDeletedDate(at(-3));
    return task;
}

Calendar calendar(const char *locale) { return Calendar(berlin, QLocale(QString::fromLatin1(locale))); }

/** Each section as "title:row title,row title", in order. */
QStringList sectionTitles(const MacPlanningState &page)
{
    QStringList result;
    for (const QVariant &section : page.sections()) {
        QStringList rows;
        for (const QVariant &row : section.toMap().value(QStringLiteral("tasks")).toList())
            rows.append(row.toMap().value(QStringLiteral("title")).toString());
        result.append(section.toMap().value(QStringLiteral("title")).toString() + u':' + rows.join(u','));
    }
    return result;
}

/** A page over a real store with five tasks, created in the order of their names' letters. */
struct PlanningStore
{
    QTemporaryDir dir;
    std::unique_ptr<ModelContainer> container;
    ManualClock clock{now};
    CalendarSource calendarSource{[] { return calendar("en_GB"); }};
    TaskServices services{{&clock, &calendarSource}};
    MacPlanningState page;
    QHash<QString, TindrelTask *> named;

    PlanningStore()
    {
        container = std::move(
            ModelContainer::open(dir.filePath(QStringLiteral("Tindrel.store")), TindrelPersistence::models()).value());
        services.setContext(&context());
        add(Spec{at(-2), true}, "A late", 100);
        add(Spec{at(0, 18), true}, "B due", 200);
        add(Spec{std::nullopt, false, at(0, 8)}, "C planned", 300);
        add(Spec{at(3), true}, "D later", 400);
        add(Spec{at(0, 12), true, std::nullopt, true}, "E done", 500);
        (void)context().save();
        page.setServices(&services);
    }
    ModelContext &context() const { return *container->mainContext(); }
    TindrelTask *add(const Spec &spec, const char *title, double created)
    {
        TindrelTask *task = context().insert(make(spec, QString::fromLatin1(title), created));
        named.insert(QString::fromLatin1(title), task);
        return task;
    }
};
using PlanningChange = std::function<void(PlanningStore &)>;
} // namespace

Q_DECLARE_METATYPE(Spec)
Q_DECLARE_METATYPE(PlanningChange)

class TestMacPlanning : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); }

    // Which of "Overdue", "Due Today", "Planned Today" list one task, and whether it is counted.
    void todayBuckets_data()
    {
        QTest::addColumn<Spec>("spec");
        QTest::addColumn<QStringList>("sections");
        QTest::addColumn<int>("count");
        const QStringList none;
        QTest::newRow("due yesterday 23:59, flag on") << Spec{at(-1, 23, 59), true} << QStringList{"Overdue"} << 1;
        QTest::newRow("due today 00:00, flag on") << Spec{at(0, 0, 0), true} << QStringList{"Due Today"} << 1;
        QTest::newRow("due tonight 23:59") << Spec{at(0, 23, 59), true} << QStringList{"Due Today"} << 1;
        QTest::newRow("due tomorrow 00:00") << Spec{at(1, 0, 0), true} << none << 0;
        QTest::newRow("flag off, stored deadline yesterday") << Spec{at(-1), false} << none << 0;
        QTest::newRow("flag off, stored deadline today") << Spec{at(0), false} << QStringList{"Due Today"} << 1;
        QTest::newRow("flag on, no deadline") << Spec{std::nullopt, true} << none << 0;
        QTest::newRow("planned today") << Spec{std::nullopt, false, at(0, 8)} << QStringList{"Planned Today"} << 1;
        QTest::newRow("due and planned today") << Spec{at(0, 18), true, at(0, 8)} << QStringList{"Due Today"} << 1;
        QTest::newRow("overdue and planned today")
            << Spec{at(-1), true, at(0, 8)} << QStringList{"Overdue", "Planned Today"} << 1;
        QTest::newRow("planned yesterday") << Spec{std::nullopt, false, at(-1)} << none << 0;
        QTest::newRow("completed, due today") << Spec{at(0), true, at(0), true} << none << 0;
        QTest::newRow("archived, overdue") << Spec{at(-2), true, std::nullopt, false, true} << none << 0;
        QTest::newRow("deleted, planned today") << Spec{std::nullopt, false, at(0), false, false, true} << none << 0;
    }
    void todayBuckets()
    {
        QFETCH(Spec, spec);
        QFETCH(QStringList, sections);
        QFETCH(int, count);
        const auto task = make(spec);
        const QList<TindrelTask *> active = MacPlanningSections::activeTasks({task.get()});
        const QList<MacTaskSection> made = MacPlanningSections::todaySections(active, now, calendar("en_US"));
        QCOMPARE(made.size(), 3);
        QStringList listed;
        for (const MacTaskSection &section : made)
            if (section.tasks.contains(task.get()))
                listed.append(section.title);
        QCOMPARE(listed, sections);
        QCOMPARE(MacPlanningSections::visibleTaskCount(MacPlanningMode::today, active, now, calendar("en_US")), count);
    }

    // The day (0 = the week's first) one task is listed under in each kind of week, and the count.
    void weekBuckets_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<Spec>("spec");
        QTest::addColumn<QList<int>>("days");
        QTest::addColumn<int>("count");
        // 16 December 2026 is a Wednesday: en_US weeks run Sunday 13 to Saturday 19, en_GB Monday 14 to Sunday 20.
        for (const char *locale : {"en_US", "en_GB"}) {
            const bool sundayFirst = QByteArray(locale) == "en_US";
            const auto row = [&](const char *name) -> QTestData & { return QTest::addRow("%s: %s", locale, name) << QString::fromLatin1(locale); };
            row("planned Tuesday, due next week") << Spec{at(7), true, at(-1)} << QList<int>{sundayFirst ? 2 : 1} << 1;
            row("planned last week, due Thursday") << Spec{at(1), true, at(-9)} << QList<int>{} << 1;
            row("only a deadline, Friday") << Spec{at(2, 17), true} << QList<int>{sundayFirst ? 5 : 4} << 1;
            row("due an earlier week, still open") << Spec{at(-7), true} << QList<int>{} << 0;
            row("no date") << Spec{} << QList<int>{} << 0;
            row("planned Sunday 13") << Spec{std::nullopt, false, at(-3)} << (sundayFirst ? QList<int>{0} : QList<int>{})
                                     << (sundayFirst ? 1 : 0);
            row("planned Sunday 20") << Spec{std::nullopt, false, at(4)} << (sundayFirst ? QList<int>{} : QList<int>{6})
                                     << (sundayFirst ? 0 : 1);
            row("completed, planned today") << Spec{std::nullopt, false, at(0), true} << QList<int>{} << 0;
        }
    }
    void weekBuckets()
    {
        QFETCH(QString, locale);
        QFETCH(Spec, spec);
        QFETCH(QList<int>, days);
        QFETCH(int, count);
        const Calendar cal = calendar(locale.toLatin1().constData());
        const auto task = make(spec);
        const QList<TindrelTask *> active = MacPlanningSections::activeTasks({task.get()});
        const QList<MacTaskSection> made = MacPlanningSections::weekSections(active, now, cal);
        QCOMPARE(made.size(), 7);
        QList<int> listed;
        for (int i = 0; i < made.size(); ++i)
            if (made[i].tasks.contains(task.get()))
                listed.append(i);
        QCOMPARE(listed, days);
        QCOMPARE(MacPlanningSections::visibleTaskCount(MacPlanningMode::week, active, now, cal), count);
    }

    void weekTitlesFollowTheCalendar()
    {
        const QList<MacTaskSection> us = MacPlanningSections::weekSections({}, now, calendar("en_US"));
        const QList<MacTaskSection> gb = MacPlanningSections::weekSections({}, now, calendar("en_GB"));
        QCOMPARE(us.first().title, QStringLiteral("Sunday, Dec 13"));
        QCOMPARE(us.last().title, QStringLiteral("Saturday, Dec 19"));
        QCOMPARE(gb.first().title, QStringLiteral("Monday, 14 Dec"));
        QCOMPARE(gb.last().title, QStringLiteral("Sunday, 20 Dec"));
    }

    // The days are counted by the calendar, so a week across the autumn clock change still has
    // seven midnights; and the week's end counts as within it for the count, as its interval does.
    void weekAcrossDaylightSaving()
    {
        const Calendar cal = calendar("en_GB");
        const Date sunday = Date::fromDateTime(QDateTime(QDate(2026, 10, 25), QTime(12, 0), berlin));
        const auto week = MacPlanningSections::weekInterval(sunday, cal);
        QVERIFY(week);
        QCOMPARE(week->first.toDateTime().toTimeZone(berlin), QDateTime(QDate(2026, 10, 19), QTime(0, 0), berlin));
        QCOMPARE(week->second.toDateTime().toTimeZone(berlin), QDateTime(QDate(2026, 10, 26), QTime(0, 0), berlin));
        const QList<MacTaskSection> made = MacPlanningSections::weekSections({}, sunday, cal);
        QCOMPARE(made.last().title, QStringLiteral("Sunday, 25 Oct"));

        const auto onNextMonday = make(Spec{std::nullopt, false, week->second});
        const QList<TindrelTask *> active{onNextMonday.get()};
        QCOMPARE(MacPlanningSections::visibleTaskCount(MacPlanningMode::week, active, sunday, cal), 1);
        for (const MacTaskSection &section : MacPlanningSections::weekSections(active, sunday, cal))
            QVERIFY(section.tasks.isEmpty());
    }

    // The row's date: the planned date, else the stored deadline whatever its flag, else none.
    void compactRowDate_data()
    {
        QTest::addColumn<Spec>("spec");
        QTest::addColumn<QString>("date");
        QTest::newRow("planned and due") << Spec{at(3), true, at(1)} << "17 Dec 2026";
        QTest::newRow("due only") << Spec{at(3), true} << "19 Dec 2026";
        QTest::newRow("deadline flag off") << Spec{at(3), false} << "19 Dec 2026";
        QTest::newRow("neither") << Spec{} << "";
    }
    void compactRowDate()
    {
        QFETCH(Spec, spec);
        QFETCH(QString, date);
        QLocale::setDefault(QLocale(QStringLiteral("en_GB")));
        const auto task = make(spec, QStringLiteral("Lab report"));
        const QVariantMap row = MacCompactTaskRow::values(*task);
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        QCOMPARE(row.value(QStringLiteral("date")).toString(), date);
        QCOMPARE(row.value(QStringLiteral("title")).toString(), QStringLiteral("Lab report"));
        QCOMPARE(row.value(QStringLiteral("externalSource")).toString(), QString());
    }

    // The page over a real store: newest created first in every section, only non-empty sections,
    // the empty states, and a completed task leaving the lists without the page doing anything.
    void pageOverStore()
    {
        QTemporaryDir dir;
        auto container = std::move(
            ModelContainer::open(dir.filePath(QStringLiteral("Tindrel.store")), TindrelPersistence::models()).value());
        ModelContext &context = *container->mainContext();
        ManualClock clock(now);
        CalendarSource calendarSource([] { return calendar("en_GB"); });
        TaskServices services({&clock, &calendarSource});
        services.setContext(&context);

        MacPlanningState page;
        page.setServices(&services);
        QCOMPARE(page.sections().size(), 0);
        QCOMPARE(page.visibleTaskCount(), 0);
        QCOMPARE(page.emptyTitle(), QStringLiteral("Nothing Planned Today"));
        QCOMPARE(page.emptySymbol(), QStringLiteral("sun.max"));
        page.setModeValue(QStringLiteral("week"));
        QCOMPARE(page.emptyTitle(), QStringLiteral("No tasks this week"));
        QCOMPARE(page.emptySymbol(), QStringLiteral("calendar"));
        page.setModeValue(QStringLiteral("today"));

        // Inserted oldest-created in the middle, so the order can only come from the query.
        TindrelTask *older = context.insert(make(Spec{at(0, 8), true}, QStringLiteral("Older"), 100));
        context.insert(make(Spec{at(0, 20), true}, QStringLiteral("Newest"), 300));
        context.insert(make(Spec{at(0, 12), true}, QStringLiteral("Middle"), 200));
        context.insert(make(Spec{at(-3), true}, QStringLiteral("Late"), 50));
        QVERIFY(context.save());
        QTRY_COMPARE(page.visibleTaskCount(), 4);
        const auto titles = [&page] { return sectionTitles(page); };
        QCOMPARE(titles(), (QStringList{"Overdue:Late", "Due Today:Newest,Middle,Older"}));

        QSignalSpy changed(&page, &MacPlanningState::changed);
        older->setCompleted(true, false);
        QVERIFY(context.save());
        QTRY_COMPARE(page.visibleTaskCount(), 3);
        QVERIFY(changed.count() > 0);
        QCOMPARE(titles(), (QStringList{"Overdue:Late", "Due Today:Newest,Middle"}));

        page.setModeValue(QStringLiteral("week"));
        QCOMPARE(titles(), (QStringList{"Wednesday, 16 Dec:Newest,Middle"}));
        QCOMPARE(page.visibleTaskCount(), 2);
    }

    // One change of one task, as a student or a sync makes it; the page follows on the next turn of
    // the event loop, and what it shows is what bucketing every task from scratch shows.
    void followsEachChangeAsAFullRebuild_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<PlanningChange>("change");
        QTest::addColumn<QStringList>("expected");
        const auto task = [](PlanningStore &s, const char *title) { return s.named.value(QString::fromLatin1(title)); };
        const QStringList before{"Overdue:A late", "Due Today:B due", "Planned Today:C planned"};
        QTest::newRow("nothing") << "today" << PlanningChange([](PlanningStore &) {}) << before;
        QTest::newRow("planned for today")
            << "today" << PlanningChange([=](PlanningStore &s) { task(s, "D later")->setPlannedDate(at(0, 7)); })
            << QStringList{"Overdue:A late", "Due Today:B due", "Planned Today:D later,C planned"};
        QTest::newRow("planned away from today")
            << "today" << PlanningChange([=](PlanningStore &s) { task(s, "C planned")->setPlannedDate(at(2)); })
            << QStringList{"Overdue:A late", "Due Today:B due"};
        QTest::newRow("deadline moved to yesterday")
            << "today" << PlanningChange([=](PlanningStore &s) { task(s, "B due")->setDeadline(at(-1)); })
            << QStringList{"Overdue:B due,A late", "Planned Today:C planned"};
        QTest::newRow("completed") << "today" << PlanningChange([=](PlanningStore &s) { task(s, "A late")->setCompleted(true, false); })
                                   << QStringList{"Due Today:B due", "Planned Today:C planned"};
        QTest::newRow("reopened") << "today" << PlanningChange([=](PlanningStore &s) { task(s, "E done")->setIsCompleted(false); })
                                  << QStringList{"Overdue:A late", "Due Today:E done,B due", "Planned Today:C planned"};
        QTest::newRow("archived") << "today" << PlanningChange([=](PlanningStore &s) { task(s, "B due")->setArchivedDate(at(0)); })
                                  << QStringList{"Overdue:A late", "Planned Today:C planned"};
        QTest::newRow("renamed: its row is built again")
            << "today" << PlanningChange([=](PlanningStore &s) { task(s, "B due")->setTitle(QStringLiteral("B renamed")); })
            << QStringList{"Overdue:A late", "Due Today:B renamed", "Planned Today:C planned"};
        QTest::newRow("created earlier: moves within its section")
            << "today"
            << PlanningChange([=](PlanningStore &s) {
                   task(s, "C planned")->setDeadline(at(0, 9));
                   task(s, "C planned")->setCreatedDate(Date(150));
                   (void)s.context().save();
               })
            << QStringList{"Overdue:A late", "Due Today:B due,C planned"};
        QTest::newRow("added and saved")
            << "today"
            << PlanningChange([](PlanningStore &s) {
                   s.add(Spec{at(0, 23), true}, "F new", 250);
                   (void)s.context().save();
               })
            << QStringList{"Overdue:A late", "Due Today:F new,B due", "Planned Today:C planned"};
        QTest::newRow("removed from the store")
            << "today"
            << PlanningChange([=](PlanningStore &s) {
                   s.context().remove(task(s, "A late"));
                   (void)s.context().save();
               })
            << QStringList{"Due Today:B due", "Planned Today:C planned"};
        QTest::newRow("the clock passes midnight")
            << "today" << PlanningChange([](PlanningStore &s) { s.clock.setNow(at(1, 0, 5)); })
            << QStringList{"Overdue:B due,A late"};
        QTest::newRow("week: planned for Saturday")
            << "week" << PlanningChange([=](PlanningStore &s) { task(s, "A late")->setPlannedDate(at(3)); })
            << QStringList{"Wednesday, 16 Dec:C planned,B due", "Saturday, 19 Dec:D later,A late"};
        QTest::newRow("week: the clock passes into next week")
            << "week" << PlanningChange([](PlanningStore &s) { s.clock.setNow(at(5)); }) << QStringList{};
    }
    void followsEachChangeAsAFullRebuild()
    {
        QFETCH(QString, mode);
        QFETCH(PlanningChange, change);
        QFETCH(QStringList, expected);
        PlanningStore store;
        store.page.setModeValue(mode);
        QSignalSpy changed(&store.page, &MacPlanningState::changed);
        change(store);
        // A field written without a save reaches the page on the next turn; the clock only with the next change.
        store.named.value(QStringLiteral("D later"))->setNotes(QStringLiteral("touched"));
        QTRY_VERIFY(changed.count() > 0);
        QCoreApplication::sendPostedEvents();
        const QVariantList followed = store.page.sections();
        const int followedCount = store.page.visibleTaskCount();
        QCOMPARE(sectionTitles(store.page), expected);

        store.page.reload();
        QCOMPARE(store.page.sections(), followed);
        QCOMPARE(store.page.visibleTaskCount(), followedCount);
        MacPlanningState fresh;
        fresh.setModeValue(mode);
        fresh.setServices(&store.services);
        QCOMPARE(fresh.sections(), followed);
        QCOMPARE(fresh.visibleTaskCount(), followedCount);
    }
};

TINDREL_TEST_MAIN(TestMacPlanning)
#include "tst_macplanning.moc"
