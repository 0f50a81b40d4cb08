#include "ShanghaiTime.h"
#include "TestMain.h"

#include "ManageBac/ManageBacModels.h"
#include "ManageBac/ManageBacSite.h"
#include "ManageBac/ManageBacSyncPolicy.h"
#include "ManageBac/ManageBacSyncPresentation.h"
#include "ManageBac/ManageBacTaskInstructions.h"
#include "Platform/Calendar.h"
#include "Platform/TypedDefaults.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QTimeZone>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(std::optional<ManageBacSyncMode>)
Q_DECLARE_METATYPE(std::optional<ManageBacAttendanceOverview>)

namespace {

const Date now = Date(800000000);

ManageBacTaskRecord record(const QString &page, ManageBacRemoteTaskStatus status = ManageBacRemoteTaskStatus::upcoming,
                           std::optional<QString> deadline = std::nullopt, std::optional<QString> instructions = std::nullopt)
{
    ManageBacTaskRecord r;
    r.title = page;
    r.detailURL = u"https://demo.managebac.com/student/tasks/"_s + page;
    r.remoteStatus = status;
    r.deadlineText = std::move(deadline);
    r.instructions = std::move(instructions);
    return r;
}

QStringList pageNumbers(const QList<QUrl> &pages)
{
    QStringList numbers;
    for (const QUrl &page : pages)
        numbers << page.path().section(u'/', -1);
    return numbers;
}

Calendar utc()
{
    return Calendar(QTimeZone::utc(), QLocale(QLocale::English, QLocale::UnitedStates));
}

} // namespace

/** The pure rules of a school sync: when it is due, how deep, which pages, which hosts and task pages. */
class tst_syncpolicy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void stepsShownAndCounted_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("completed");
        QTest::addColumn<int>("expected");
        QTest::newRow("quick at the start") << int(ManageBacSyncMode::quick) << 0 << 0;
        QTest::newRow("quick past the unshown steps 2 and 3") << int(ManageBacSyncMode::quick) << 3 << 2;
        QTest::newRow("quick reading tasks") << int(ManageBacSyncMode::quick) << 4 << 2;
        QTest::newRow("quick while importing") << int(ManageBacSyncMode::quick) << 7 << 5;
        QTest::newRow("quick done") << int(ManageBacSyncMode::quick) << 9 << 7;
        QTest::newRow("full while importing") << int(ManageBacSyncMode::full) << 7 << 7;
        QTest::newRow("full done") << int(ManageBacSyncMode::full) << 9 << 9;
        QTest::newRow("full beyond the end") << int(ManageBacSyncMode::full) << 12 << 9;
        QTest::newRow("full below the start") << int(ManageBacSyncMode::full) << -1 << 0;
    }
    void stepsShownAndCounted()
    {
        QFETCH(int, mode);
        QFETCH(int, completed);
        QFETCH(int, expected);
        QCOMPARE(ManageBacSyncPresentation::progress(ManageBacSyncMode::Value(mode), completed), expected);
        QCOMPARE(ManageBacSyncPresentation::stepIndices(ManageBacSyncMode::quick), (QList<int>{0, 1, 4, 5, 6, 7, 8}));
        QCOMPARE(ManageBacSyncPresentation::stepIndices(ManageBacSyncMode::full).size(), 9);
        QCOMPARE(ManageBacSyncPresentation::stepTitle(3), u"Read teachers and units"_s);
        QCOMPARE(ManageBacSyncPresentation::stepTitle(9), QString());
        QCOMPARE(ManageBacSyncMode(ManageBacSyncMode::quick).title(), u"Quick Sync"_s);
        QCOMPARE(ManageBacSyncMode(ManageBacSyncMode::full).symbol(), u"arrow.triangle.2.circlepath"_s);
    }

    void attendanceSentence_data()
    {
        QTest::addColumn<std::optional<ManageBacAttendanceOverview>>("overview");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nothing read") << std::optional<ManageBacAttendanceOverview>() << u"Not Read"_s;
        QTest::newRow("only unrecorded lessons")
            << std::optional(ManageBacAttendanceOverview::counted(0, 0, 0, 5)) << u"Attendance Not Recorded"_s;
        QTest::newRow("late counts as attended")
            << std::optional(ManageBacAttendanceOverview::counted(3, 1, 1, 2)) << u"5 \u00B7 80%"_s;
        QTest::newRow("four digits, no grouping")
            << std::optional(ManageBacAttendanceOverview::counted(1200, 0, 0, 0)) << u"1200 \u00B7 100%"_s;
    }
    void attendanceSentence()
    {
        QFETCH(std::optional<ManageBacAttendanceOverview>, overview);
        QFETCH(QString, expected);
        QCOMPARE(ManageBacSyncPresentation::attendance(overview, QLocale(QLocale::English, QLocale::UnitedStates)), expected);
    }

    void recentAttendanceStartsAtMidnightSixDaysBack()
    {
        // 2 April 2026 in Berlin: summer time began on 29 March, inside the window.
        const Calendar berlin(QTimeZone("Europe/Berlin"), QLocale(QLocale::English, QLocale::UnitedStates));
        const QDateTime noon(QDate(2026, 4, 2), QTime(15, 30), QTimeZone("Europe/Berlin"));
        const ManageBacDateInterval window = RecentAttendanceWindow::interval(Date::fromDateTime(noon), berlin);
        QCOMPARE(window.start.toDateTime().toTimeZone(QTimeZone("Europe/Berlin")),
                 QDateTime(QDate(2026, 3, 27), QTime(0, 0), QTimeZone("Europe/Berlin")));
        QCOMPARE(window.end, Date::fromDateTime(noon));
    }

    void automaticMode_data()
    {
        QTest::addColumn<double>("sinceSync");
        QTest::addColumn<std::optional<double>>("sinceAttempt");
        QTest::addColumn<std::optional<double>>("sinceFullSync");
        QTest::addColumn<std::optional<ManageBacSyncMode>>("expected");
        using M = std::optional<ManageBacSyncMode>;
        const std::optional<double> none;
        QTest::newRow("synced 899 s ago") << 899.0 << none << std::optional(1000.0) << M();
        QTest::newRow("synced 900 s ago") << 900.0 << none << std::optional(1000.0) << M(ManageBacSyncMode::quick);
        QTest::newRow("failed attempt 100 s ago") << 86400.0 * 3 << std::optional(100.0) << std::optional(86400.0 * 3) << M();
        QTest::newRow("attempt later than the sync") << 0.0 << std::optional(-10.0) << none << M();
        QTest::newRow("attempt 900 s ago") << 5000.0 << std::optional(900.0) << std::optional(5000.0) << M(ManageBacSyncMode::quick);
        QTest::newRow("never fully synced") << 1000.0 << none << none << M(ManageBacSyncMode::full);
        QTest::newRow("full sync 86,399 s ago") << 1000.0 << none << std::optional(86399.0) << M(ManageBacSyncMode::quick);
        QTest::newRow("full sync 86,400 s ago") << 1000.0 << none << std::optional(86400.0) << M(ManageBacSyncMode::full);
    }
    void automaticMode()
    {
        QFETCH(double, sinceSync);
        QFETCH(std::optional<double>, sinceAttempt);
        QFETCH(std::optional<double>, sinceFullSync);
        QFETCH(std::optional<ManageBacSyncMode>, expected);
        ManageBacConnectionSnapshot connection;
        connection.lastSyncDate = now.addingSeconds(-sinceSync);
        if (sinceFullSync)
            connection.lastFullSyncDate = now.addingSeconds(-*sinceFullSync);
        const std::optional<Date> attempt = sinceAttempt ? std::optional(now.addingSeconds(-*sinceAttempt)) : std::nullopt;
        QCOMPARE(ManageBacSyncPolicy::automaticMode(connection, attempt, now), expected);
    }

    void pagesOfASync()
    {
        const QStringList lists{u"/student/tasks_and_deadlines?view=upcoming"_s, u"/student/tasks_and_deadlines?view=past"_s,
                                u"/student/tasks_and_deadlines?view=overdue"_s};
        QCOMPARE(ManageBacSyncPolicy::taskPaths(ManageBacSyncMode::quick, QStringList{u"12"_s, u"34"_s}), lists);
        // Only a whole plain number goes into a path: not one with a line break after it.
        QVERIFY(ManageBacSyncPolicy::isPlainNumber(u"12"_s));
        for (const QString &id : {u"12\n"_s, u"\n12"_s, u""_s, u"1 2"_s, u"12/../3"_s, u"\u0661"_s})
            QVERIFY2(!ManageBacSyncPolicy::isPlainNumber(id), qPrintable(id));
        const QStringList courses{u"/student/classes/12/core_tasks"_s, u"/student/classes/34/core_tasks"_s};
        QCOMPARE(ManageBacSyncPolicy::taskPaths(ManageBacSyncMode::full, QStringList{u"12"_s, u"34"_s}), lists + courses);
        const QStringList both{u"/student/notifications"_s, u"/student/timetables"_s};
        QCOMPARE(ManageBacSyncPolicy::workspacePaths(ManageBacSyncMode::full, false, false), QStringList());
        QCOMPARE(ManageBacSyncPolicy::workspacePaths(ManageBacSyncMode::quick, false, false), both);
        QCOMPARE(ManageBacSyncPolicy::workspacePaths(ManageBacSyncMode::full, false, true), QStringList{both.last()});

        QTemporaryDir folder;
        TypedDefaults defaults(folder.filePath(u"d.ini"_s));
        QCOMPARE(ManageBacSyncPolicy::workspacePaths(ManageBacSyncMode::full, defaults), both);
        defaults.setBoolean(u"tindrel.full-sync.messages"_s, false);
        defaults.setText(u"tindrel.full-sync.timetable"_s, u"no"_s); // not a Boolean: counts as on
        QCOMPARE(ManageBacSyncPolicy::workspacePaths(ManageBacSyncMode::full, defaults), QStringList{both.last()});
        QCOMPARE(ManageBacSyncPolicy::workspacePaths(ManageBacSyncMode::quick, defaults), both);
    }

    void schoolHosts_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("home");
        QTest::newRow("the domain") << u"managebac.com"_s << u"https://managebac.com/student/home"_s;
        QTest::newRow("a school, any case") << u"Demo.ManageBac.com"_s << u"https://demo.managebac.com/student/home"_s;
        QTest::newRow("a school in China") << u"demo.managebac.cn"_s << u"https://demo.managebac.cn/student/home"_s;
        QTest::newRow("the bare China domain") << u"managebac.cn"_s << QString();
        QTest::newRow("only ends with the text") << u"evilmanagebac.com"_s << QString();
        QTest::newRow("a port") << u"demo.managebac.com:8443"_s << QString();
        QTest::newRow("a user") << u"me@demo.managebac.com"_s << QString();
        QTest::newRow("an underscore") << u"de_mo.managebac.com"_s << QString();
        QTest::newRow("a letter outside a to z") << u"dém.managebac.com"_s << QString();
        QTest::newRow("two full stops") << u"demo..managebac.com"_s << QString();
        QTest::newRow("a trailing full stop") << u"demo.managebac.com."_s << QString();
    }
    void schoolHosts()
    {
        QFETCH(QString, host);
        QFETCH(QString, home);
        const std::optional<QUrl> url = ManageBacSite::standard().schoolHomeURL(host);
        QCOMPARE(url ? url->toString() : QString(), home);
    }

    void signInPages()
    {
        const ManageBacSite site;
        QVERIFY(site.isSignInPage(QUrl(u"https://WWW.managebac.com/login"_s)));
        QVERIFY(!site.isSignInPage(QUrl(u"https://signin.school.org/student/home"_s)));
        QVERIFY(site.isSignInPage(QUrl(u"https://signin.school.org/student"_s)));
        QVERIFY(!site.isSignInPage(QUrl(u"/student/home"_s)));
    }

    void taskPageAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("expected");
        const QString base = u"https://demo.managebac.com"_s;
        QTest::newRow("class task, query and fragment") << base + u"/student/classes/12/core_tasks/345/?tab=a#x"_s
                                                        << base + u"/student/classes/12/core_tasks/345"_s;
        QTest::newRow("own task with slash") << base + u"/student/tasks/345/"_s << base + u"/student/tasks/345"_s;
        QTest::newRow("class tasks list path") << base + u"/student/classes/12/tasks/345"_s << base + u"/student/classes/12/tasks/345"_s;
        QTest::newRow("relative") << u"/student/tasks/345"_s << QString();
        QTest::newRow("another host") << u"https://other.managebac.com/student/tasks/345"_s << QString();
        QTest::newRow("plain http") << u"http://demo.managebac.com/student/tasks/345"_s << QString();
        QTest::newRow("a port") << u"https://demo.managebac.com:8443/student/tasks/345"_s << QString();
        QTest::newRow("the default port") << u"https://demo.managebac.com:443/student/tasks/345"_s << QString();
        QTest::newRow("a user") << u"https://me@demo.managebac.com/student/tasks/345"_s << QString();
        QTest::newRow("edit page") << base + u"/student/tasks/345/edit"_s << QString();
        QTest::newRow("unit page") << base + u"/student/classes/12/units/7"_s << QString();
        QTest::newRow("not a number") << base + u"/student/tasks/abc"_s << QString();
    }
    void taskPageAddresses()
    {
        QFETCH(QString, address);
        QFETCH(QString, expected);
        const std::optional<QUrl> page = ManageBacTaskInstructions::destination(address, u"demo.managebac.com"_s);
        QCOMPARE(page ? page->toString() : QString(), expected);
    }

    void instructionText()
    {
        QCOMPARE(ManageBacTaskInstructions::normalized(u" \n\t"_s), std::nullopt);
        const QString longest(12000, u'x');
        QCOMPARE(ManageBacTaskInstructions::normalized(u"  "_s + longest + u"\n"_s), std::optional(longest));
        QCOMPARE(ManageBacTaskInstructions::normalized(longest + u'x'), std::nullopt);
    }

    void dueInstructionPages()
    {
        const auto page = [](const QString &n) { return QUrl(u"https://demo.managebac.com/student/tasks/"_s + n); };
        ManageBacTaskInstructions::CheckMap checked;
        checked.insert(page(u"1"_s), now.addingSeconds(-21599));
        checked.insert(page(u"2"_s), now.addingSeconds(-21600));
        checked.insert(page(u"3"_s), now.addingSeconds(10)); // a check in the future blocks
        const QList<ManageBacTaskRecord> windowed{record(u"1"_s), record(u"2"_s), record(u"3"_s)};
        QCOMPARE(pageNumbers(ManageBacTaskInstructions::syncURLs(windowed, u"demo.managebac.com"_s, ManageBacSyncMode::quick,
                                                                 checked, now, utc())),
                 QStringList{u"2"_s});
        QCOMPARE(pageNumbers(ManageBacTaskInstructions::syncURLs(windowed, u"demo.managebac.com"_s, ManageBacSyncMode::full,
                                                                 checked, now, utc())),
                 QStringList());

        QList<ManageBacTaskRecord> records;
        records << record(u"10"_s, ManageBacRemoteTaskStatus::overdue, u"2026-01-01T00:00:00Z"_s)
                << record(u"11"_s, ManageBacRemoteTaskStatus::upcoming, std::nullopt)
                << record(u"12"_s, ManageBacRemoteTaskStatus::upcoming, u"2026-03-01T00:00:00Z"_s, u"From the list"_s)
                << record(u"13"_s, ManageBacRemoteTaskStatus::unknown, u"2026-02-01T00:00:00Z"_s)
                << record(u"14"_s, ManageBacRemoteTaskStatus::past) << record(u"15"_s, ManageBacRemoteTaskStatus::completed)
                << record(u"13"_s, ManageBacRemoteTaskStatus::upcoming, u"2026-05-01T00:00:00Z"_s);
        for (int n = 20; n < 40; ++n)
            records << record(QString::number(n), ManageBacRemoteTaskStatus::incomplete, u"2026-04-01T00:00:00Z"_s);
        const QList<QUrl> quick = ManageBacTaskInstructions::syncURLs(records, u"demo.managebac.com"_s, ManageBacSyncMode::quick, {},
                                                                      now, utc());
        QCOMPARE(pageNumbers(quick), (QStringList{u"13"_s, u"20"_s, u"21"_s, u"22"_s, u"23"_s, u"24"_s, u"25"_s, u"26"_s}));
        const QList<QUrl> full = ManageBacTaskInstructions::syncURLs(records, u"demo.managebac.com"_s, ManageBacSyncMode::full, {},
                                                                     now, utc());
        QCOMPARE(full.size(), 16);
        // Among those read at last: no deadline after every deadline, a list text after none, overdue last of all.
        const QList<QUrl> all = ManageBacTaskInstructions::syncURLs(records.mid(0, 7), u"demo.managebac.com"_s,
                                                                    ManageBacSyncMode::full, {}, now, utc());
        QCOMPARE(pageNumbers(all), (QStringList{u"13"_s, u"11"_s, u"12"_s, u"10"_s}));
    }
};

TINDREL_TEST_MAIN(tst_syncpolicy)

#include "tst_syncpolicy.moc"
