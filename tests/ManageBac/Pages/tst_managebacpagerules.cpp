// The school pages' rules over plain records: attendance marks, counts and weeks across a clock
// change, the home card's seven days, message order and local read marks on a real store, the
// weekly timetable and a unit's progress.
#include "LondonCalendar.h"
#include "ManageBac/ManageBacAttendanceOverview.h"
#include "ManageBac/Pages/AttendanceStatus.h"
#include "ManageBac/Pages/AttendanceSummary.h"
#include "ManageBac/Pages/AttendanceWeeks.h"
#include "ManageBac/Pages/ManageBacCourseContent.h"
#include "ManageBac/Pages/ManageBacLocalMessageRead.h"
#include "ManageBac/Pages/ManageBacMessageOrdering.h"
#include "ManageBac/Pages/ManageBacWeeklyTimetable.h"
#include "Models/ModelContainer.h"
#include "Models/TindrelCourse.h"
#include "Models/TindrelMessage.h"
#include "Models/TindrelPersistence.h"
#include "Models/TindrelScheduleEvent.h"
#include "Models/TindrelTask.h"
#include "Models/TindrelUnit.h"
#include "Platform/NotificationCenter.h"
#include "Tasks/Scheduling/TindrelTaskPersistence.h"
#include "TestMain.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>

using namespace Qt::StringLiterals;

namespace {

struct Lesson
{
    QString id;
    QString title;
    Date start;
    std::optional<QString> mark = std::nullopt;
    Date synced = local(2026, 3, 1);
};

/** Owns the lessons and hands them out as the pages read them. */
struct Lessons
{
    std::vector<std::unique_ptr<TindrelScheduleEvent>> owned;
    explicit Lessons(const QList<Lesson> &lessons)
    {
        for (const Lesson &lesson : lessons) {
            TindrelScheduleEvent::Init init;
            init.externalIdentifier = lesson.id;
            init.title = lesson.title;
            init.startDate = lesson.start;
            init.endDate = lesson.start.addingSeconds(2700);
            init.attendanceStatus = lesson.mark;
            init.lastSyncDate = lesson.synced;
            owned.push_back(std::make_unique<TindrelScheduleEvent>(init));
        }
    }
    [[nodiscard]] QList<const TindrelScheduleEvent *> list() const
    {
        QList<const TindrelScheduleEvent *> result;
        for (const auto &event : owned)
            result.append(event.get());
        return result;
    }
};

QStringList ids(const QList<const TindrelScheduleEvent *> &events)
{
    QStringList result;
    for (const TindrelScheduleEvent *event : events)
        result.append(event->externalIdentifier());
    return result;
}

ManageBacAttendanceOverview overview(qint64 present, qint64 late, qint64 absent, qint64 unrecorded,
                                     std::optional<QString> start = std::nullopt, std::optional<QString> end = std::nullopt)
{
    ManageBacAttendanceOverview result = ManageBacAttendanceOverview::counted(present, late, absent, unrecorded);
    result.periodStart = start;
    result.periodEnd = end;
    return result;
}

} // namespace

class TestManageBacPageRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }

    void attendanceMarks_data()
    {
        QTest::addColumn<std::optional<QString>>("stored");
        QTest::addColumn<QString>("state");
        QTest::newRow("present") << std::optional(u"present"_s) << u"present"_s;
        QTest::newRow("mixed case late") << std::optional(u"LaTe"_s) << u"late"_s;
        QTest::newRow("upper absent") << std::optional(u"ABSENT"_s) << u"absent"_s;
        QTest::newRow("leading space") << std::optional(u" present"_s) << u"unrecorded"_s;
        QTest::newRow("trailing space") << std::optional(u"absent "_s) << u"unrecorded"_s;
        QTest::newRow("other word") << std::optional(u"excused"_s) << u"unrecorded"_s;
        QTest::newRow("empty") << std::optional(QString()) << u"unrecorded"_s;
        QTest::newRow("missing") << std::optional<QString>() << u"unrecorded"_s;
    }
    void attendanceMarks()
    {
        QFETCH(std::optional<QString>, stored);
        QFETCH(QString, state);
        QCOMPARE(AttendanceStatus::fromStoredValue(stored).rawValue(), state);
        QVERIFY(!AttendanceStatus::fromRawValue(u"Present"_s));
    }

    void attendanceCounts()
    {
        const Date day = local(2026, 3, 9, 9);
        // One identifier synced twice counts once, as its newer sync; an equal sync keeps the first given.
        const Lessons lessons({{u"A"_s, u"Physics"_s, day, u"absent"_s, local(2026, 3, 1)},
                               {u"A"_s, u"Physics"_s, day, u"present"_s, local(2026, 3, 2)},
                               {u"B"_s, u"Maths"_s, day, u"late"_s, local(2026, 3, 2)},
                               {u"B"_s, u"Maths"_s, day, u"absent"_s, local(2026, 3, 2)},
                               {u"C"_s, u"Art"_s, day, u"what"_s}});
        const AttendanceSummary summary(lessons.list(), std::nullopt);
        QCOMPARE(summary.count(AttendanceStatus::present), 1);
        QCOMPARE(summary.count(AttendanceStatus::late), 1);
        QCOMPARE(summary.count(AttendanceStatus::absent), 0);
        QCOMPARE(summary.count(AttendanceStatus::unrecorded), 1);
        QCOMPARE(summary.recorded(), 2);
        QCOMPARE(summary.rate(), 1.0);

        QVERIFY(!AttendanceSummary({}, std::nullopt).rate());
        const Lessons five({{u"1"_s, u"P"_s, day, u"present"_s}, {u"2"_s, u"P"_s, day, u"present"_s},
                            {u"3"_s, u"P"_s, day, u"present"_s}, {u"4"_s, u"P"_s, day, u"late"_s},
                            {u"5"_s, u"P"_s, day, u"absent"_s}});
        // The site's totals take over only when they record more lessons, and then as a whole.
        const AttendanceSummary site(five.list(), overview(10, 2, 1, 3));
        QCOMPARE(site.count(AttendanceStatus::unrecorded), 3);
        QCOMPARE(site.recorded(), 13);
        QCOMPARE(*site.rate(), 12.0 / 13.0);
        QCOMPARE(*AttendanceSummary(five.list(), overview(3, 1, 1, 9)).rate(), 4.0 / 5.0);
        QCOMPARE(AttendanceSummary(five.list(), overview(0, 0, 0, 0)).recorded(), 5);
        // Totals with no absence above a lesson marked absent would contradict the list they head.
        const AttendanceSummary contradicted(five.list(), overview(14, 1, 0, 0));
        QCOMPARE(contradicted.count(AttendanceStatus::absent), 1);
        QCOMPARE(*contradicted.rate(), 4.0 / 5.0);
    }

    // London moves its clocks on Sunday 29 March 2026: that week is an hour short, and still ends at Monday 00:00.
    void attendanceWeeksAcrossClockChange()
    {
        const Calendar &calendar = london();
        const Date week = local(2026, 3, 23);
        QCOMPARE(AttendanceWeeks::weekStart(local(2026, 3, 29, 23, 30), calendar), week);
        QCOMPARE(AttendanceWeeks::weekEnd(week, calendar), local(2026, 3, 30));
        QCOMPARE(AttendanceWeeks::weekEnd(week, calendar).secondsSince(week), 7 * 86400.0 - 3600);
        QCOMPARE(AttendanceWeeks::weekStart(local(2026, 3, 30), calendar), local(2026, 3, 30));
        QCOMPARE(AttendanceWeeks::weekStart(local(2026, 3, 30).addingSeconds(-1), calendar), week);

        const Lessons lessons({{u"late sunday"_s, u"Physics"_s, local(2026, 3, 29, 23, 30)},
                               {u"monday"_s, u"Physics"_s, local(2026, 3, 30)},
                               {u"a second before"_s, u"biology"_s, local(2026, 3, 23).addingSeconds(-1)},
                               {u"first"_s, u"Biology"_s, local(2026, 3, 23)},
                               {u"second"_s, u"biology"_s, local(2026, 3, 24, 10)}});
        QCOMPARE(ids(AttendanceWeeks::lessons(lessons.list(), week, calendar)),
                 (QStringList{u"late sunday"_s, u"first"_s, u"second"_s}));
        // Sections by exact title, capitals first.
        const auto sections = AttendanceWeeks::sections(AttendanceWeeks::lessons(lessons.list(), week, calendar));
        QCOMPARE(sections.size(), 3);
        QCOMPARE(sections[0].first, u"Biology"_s);
        QCOMPARE(sections[1].first, u"Physics"_s);
        QCOMPARE(ids(sections[2].second), QStringList{u"second"_s});

        // The picker: each lesson's week, the current week and a Wednesday period start as its own date.
        const auto wednesday = overview(1, 0, 0, 0, u"2026-04-08"_s, u"2026-04-15"_s);
        QCOMPARE(AttendanceWeeks::weeks(lessons.list(), local(2026, 4, 16, 12), wednesday, calendar),
                 (QList<Date>{local(2026, 4, 13), local(2026, 4, 8), local(2026, 3, 30), week, local(2026, 3, 16)}));
        QVERIFY(!AttendanceWeeks::matchingOverview(local(2026, 4, 8), wednesday, calendar));
    }

    void overviewMatchesOnlyItsWeek_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("matches");
        QTest::newRow("Monday to Monday across the change") << u"2026-03-23"_s << u"2026-03-30"_s << true;
        QTest::newRow("ends on the Sunday") << u"2026-03-23"_s << u"2026-03-29"_s << false;
        QTest::newRow("unreadable end") << u"2026-03-23"_s << u"next week"_s << false;
    }
    void overviewMatchesOnlyItsWeek()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(bool, matches);
        const auto stored = overview(4, 0, 1, 0, start, end);
        QCOMPARE(AttendanceWeeks::matchingOverview(local(2026, 3, 23), stored, london()).has_value(), matches);
    }

    void homeWindow()
    {
        const Date now = local(2026, 3, 31, 12);
        const Lessons lessons({{u"six days back"_s, u"P"_s, local(2026, 3, 25)},
                               {u"a second earlier"_s, u"P"_s, local(2026, 3, 25).addingSeconds(-1)},
                               {u"a minute ago"_s, u"P"_s, now.addingSeconds(-60)},
                               {u"now"_s, u"P"_s, now},
                               {u"later today"_s, u"P"_s, local(2026, 3, 31, 14)}});
        // The window spans the clock change: six calendar days back, not 6 × 86,400 seconds.
        QCOMPARE(RecentAttendanceWindow::interval(now, london()).start, local(2026, 3, 25));
        QCOMPARE(ids(RecentAttendanceWindow::recentEvents(lessons.list(), now, london())),
                 (QStringList{u"six days back"_s, u"a minute ago"_s, u"now"_s}));
    }

    void numericIdentifiers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<quint64>>("number");
        QTest::newRow("plain") << u"120"_s << std::optional<quint64>(120);
        QTest::newRow("leading zeros") << u"0012"_s << std::optional<quint64>(12);
        QTest::newRow("plus") << u"+15"_s << std::optional<quint64>(15);
        QTest::newRow("minus zero") << u"-0"_s << std::optional<quint64>(0);
        QTest::newRow("largest") << u"18446744073709551615"_s << std::optional<quint64>(18446744073709551615ull);
        QTest::newRow("too large") << u"18446744073709551616"_s << std::optional<quint64>();
        QTest::newRow("minus five") << u"-5"_s << std::optional<quint64>();
        QTest::newRow("space") << u" 15"_s << std::optional<quint64>();
        QTest::newRow("letters") << u"15a"_s << std::optional<quint64>();
        QTest::newRow("sign alone") << u"+"_s << std::optional<quint64>();
        QTest::newRow("empty") << QString() << std::optional<quint64>();
    }
    void numericIdentifiers()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<quint64>, number);
        QCOMPARE(ManageBacMessageOrdering::numericIdentifier(text), number);
    }

    void messageOrder()
    {
        const Date published = local(2026, 3, 1, 9);
        const Date sync = local(2026, 3, 2);
        std::vector<std::unique_ptr<TindrelMessage>> owned;
        const auto add = [&](const QString &id, std::optional<Date> date, Date synced) {
            owned.push_back(std::make_unique<TindrelMessage>(QUuid::createUuid(), id, id, QString(), QString(), date, true,
                                                             std::nullopt, std::nullopt, synced));
        };
        add(u"A2"_s, std::nullopt, sync);
        add(u"99"_s, published, sync);
        add(u"5"_s, std::nullopt, sync.addingSeconds(60));
        add(u"A10"_s, std::nullopt, sync);
        add(u"120"_s, published, sync);
        add(u"12"_s, published, sync);
        add(u"0012"_s, published, sync.addingSeconds(60));
        add(u"1"_s, published.addingSeconds(60), sync);
        QList<TindrelMessage *> messages;
        for (const auto &message : owned)
            messages.append(message.get());
        QStringList order;
        for (const TindrelMessage *message : ManageBacMessageOrdering::sorted(messages))
            order.append(message->externalIdentifier());
        // Newest date first; equal dates by number ("120" before "99"), equal numbers by the later sync;
        // undated last, by sync, then "A10" before "A2".
        QCOMPARE(order, (QStringList{u"1"_s, u"120"_s, u"99"_s, u"0012"_s, u"12"_s, u"5"_s, u"A10"_s, u"A2"_s}));
    }

    void localReadMarks()
    {
        QTemporaryDir dir;
        auto container = std::move(ModelContainer::open(dir.filePath(u"Tindrel.store"_s), TindrelPersistence::models()).value());
        ModelContext &context = *container->mainContext();
        NotificationCenter center;
        const TindrelTaskPersistence persistence{nullptr, &center};
        const Date earlier = local(2026, 3, 1);
        const Date now = local(2026, 3, 5);
        const auto add = [&](const QString &id, bool unread, std::optional<Date> readAt) {
            auto message = std::make_unique<TindrelMessage>(QUuid::createUuid(), id, id, QString(), QString(), std::nullopt,
                                                            unread, std::nullopt, std::nullopt, earlier);
            message->setLocallyReadAt(readAt);
            return context.insert(std::move(message));
        };
        TindrelMessage *done = add(u"done"_s, false, earlier);
        TindrelMessage *unreadAgain = add(u"unread again"_s, true, earlier);
        TindrelMessage *siteRead = add(u"site read"_s, false, std::nullopt);
        TindrelMessage *unread = add(u"unread"_s, true, std::nullopt);
        QVERIFY(context.save());

        // Nothing to mark changes nothing and saves nothing.
        QVERIFY(!ManageBacLocalMessageRead::mark({done}, context, persistence, now));
        QVERIFY(!context.hasChanges());

        QVERIFY(ManageBacLocalMessageRead::mark({done, unreadAgain, siteRead, unread}, context, persistence, now));
        QVERIFY(!context.hasChanges());
        QCOMPARE(unreadAgain->locallyReadAt(), earlier);
        QCOMPARE(siteRead->locallyReadAt(), now);
        QCOMPARE(unread->locallyReadAt(), now);
        for (const TindrelMessage *message : {done, unreadAgain, siteRead, unread})
            QVERIFY(!message->isUnread());
        // The marks reached the file.
        container.reset();
        container = std::move(ModelContainer::open(dir.filePath(u"Tindrel.store"_s), TindrelPersistence::models()).value());
        for (const TindrelMessage *message : *container->mainContext()->fetch<TindrelMessage>())
            QVERIFY2(!message->isUnread() && message->locallyReadAt(), qPrintable(message->externalIdentifier()));
    }

    void weeklyTimetable()
    {
        // A user calendar whose own week starts on Sunday: the timetable's still starts on Monday.
        const Calendar sundayFirst(QTimeZone("Europe/London"), QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(sundayFirst.firstWeekday(), 1);
        const Date newer = local(2026, 3, 27);
        const Lessons lessons({{u"older week"_s, u"Physics"_s, local(2026, 3, 16, 9), {}, local(2026, 3, 20)},
                               {u"Period 10"_s, u"Period 10"_s, local(2026, 3, 24, 9), {}, newer},
                               {u"Period 2"_s, u"Period 2"_s, local(2026, 3, 24, 9), {}, newer},
                               {u"monday"_s, u"Maths"_s, local(2026, 3, 23), {}, newer},
                               {u"sunday"_s, u"Club"_s, local(2026, 3, 29, 10), {}, newer},
                               {u"next monday"_s, u"Maths"_s, local(2026, 3, 30), {}, local(2026, 3, 20)},
                               {u"friday"_s, u"Art"_s, local(2026, 3, 27, 14), {}, newer}});
        // The anchor is the Sunday lesson (latest start among the newest sync); its week runs from Monday 23rd
        // up to, not including, Monday 30th.
        const auto days = ManageBacWeeklyTimetable::days(lessons.list(), sundayFirst);
        QCOMPARE(days.size(), 5);
        QList<int> weekdays;
        for (const auto &day : days)
            weekdays.append(day.first);
        QCOMPARE(weekdays, (QList<int>{2, 3, 4, 5, 6}));
        QCOMPARE(ids(days[0].second), QStringList{u"monday"_s});
        QCOMPARE(ids(days[1].second), (QStringList{u"Period 2"_s, u"Period 10"_s}));
        QVERIFY(days[2].second.isEmpty());
        QCOMPARE(ids(days[4].second), QStringList{u"friday"_s});
        QVERIFY(ManageBacWeeklyTimetable::days({}, sundayFirst).isEmpty());
    }

    void courseContentAndUnitProgress()
    {
        const TindrelCourse course(QUuid::createUuid(), u"Physics HL"_s, u"Physics HL"_s, u"Physics"_s, CourseLevel::hl,
                                   Curriculum::ib, {}, std::nullopt, std::nullopt, std::nullopt, false, false, std::nullopt);
        const QUuid otherCourse = QUuid::createUuid();
        const auto unit = [&](const QString &title, std::optional<double> progress, bool archived = false) {
            return std::make_unique<TindrelUnit>(QUuid::createUuid(), course.id(), title, std::nullopt, std::nullopt,
                                                 std::nullopt, std::nullopt, std::nullopt, progress, archived, std::nullopt);
        };
        auto official = unit(u"Official"_s, 0.4);
        auto tracked = unit(u"Tracked"_s, std::nullopt);
        auto empty = unit(u"Empty"_s, std::nullopt);
        auto archived = unit(u"Archived"_s, std::nullopt, true);
        std::vector<std::unique_ptr<TindrelTask>> owned;
        const auto task = [&](std::optional<QUuid> courseID, std::optional<QUuid> unitID, bool completed) {
            auto made = std::make_unique<TindrelTask>(QUuid::createUuid(), u"t%1"_s.arg(owned.size()), u"Physics"_s,
                                                      TaskType::assignment, std::nullopt, false, false,
                                                      ProgressState::percentage(0), QString(), local(2026, 3, 1), completed,
                                                      std::nullopt, 0, std::nullopt);
            made->setCourseID(courseID);
            made->setUnitID(unitID);
            owned.push_back(std::move(made));
            return owned.back().get();
        };
        TindrelTask *completed = task(course.id(), tracked->id(), true);
        TindrelTask *open = task(course.id(), tracked->id(), false);
        TindrelTask *elsewhere = task(otherCourse, tracked->id(), false);
        TindrelTask *unlinked = task(std::nullopt, tracked->id(), false);
        TindrelTask *archivedTask = task(course.id(), tracked->id(), true);
        archivedTask->setArchivedDate(local(2026, 3, 2));
        TindrelTask *deletedTask = task(course.id(), tracked->id(), true);
        deletedTask->setDeletedDate(local(2026, 3, 2));
        task(course.id(), official->id(), false);
        QList<TindrelTask *> tasks;
        for (const auto &made : owned)
            tasks.append(made.get());

        QCOMPARE(ManageBacCourseContent::progress(*official, tasks), 0.4);
        QCOMPARE(ManageBacCourseContent::progressSource(*official), u"ManageBac progress"_s);
        // Four live tasks of the unit (one of another course, one of none), one completed.
        QCOMPARE(ManageBacCourseContent::progress(*tracked, tasks), 0.25);
        QCOMPARE(ManageBacCourseContent::progressSource(*tracked), u"Tindrel task progress"_s);
        QCOMPARE(ManageBacCourseContent::progress(*empty, tasks), 0.0);

        const QList<TindrelTask *> courseTasks = ManageBacCourseContent::courseTasks(course, tasks);
        QCOMPARE(courseTasks.size(), 3);
        QVERIFY(courseTasks.contains(completed) && courseTasks.contains(open));
        QVERIFY(!courseTasks.contains(elsewhere) && !courseTasks.contains(unlinked));
        QCOMPARE(ManageBacCourseContent::courseUnits(course, {official.get(), tracked.get(), empty.get(), archived.get()}),
                 (QList<TindrelUnit *>{official.get(), tracked.get(), empty.get()}));
    }
};

TINDREL_TEST_MAIN(TestManageBacPageRules)
#include "tst_managebacpagerules.moc"
