#include "Models/TaskReminder.h"

#include "ModelTestSupport.h"
#include "TestMain.h"

#include <QtCore/QJsonDocument>

#include <cmath>

namespace {

using namespace ModelTestSupport;

TaskReminder reminder(const TaskReminderTiming &timing, qint64 hour = 9, qint64 minute = 0)
{
    return TaskReminder{QUuid::createUuid(), timing, hour, minute};
}

} // namespace

class tst_reminder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fireDate_data();
    void fireDate();
    void configurationKey_data();
    void configurationKey();
    void deduplicated();
    void encoding();
    void decoding_data();
    void decoding();
};

void tst_reminder::fireDate_data()
{
    QTest::addColumn<TaskReminder>("reminder");
    QTest::addColumn<std::optional<Date>>("deadline");
    QTest::addColumn<std::optional<Date>>("expected");

    using D = std::optional<Date>;
    const auto before = TaskReminderTiming::makeDaysBefore;
    const auto after = TaskReminderTiming::makeDaysAfter;

    QTest::newRow("day before, later time") << reminder(before(1), 21, 30) << D(at(2026, 3, 10, 8))
                                            << D(at(2026, 3, 9, 21, 30));
    // 8 March 2026 loses an hour in New York: whole calendar days, not 86,400-second steps.
    QTest::newRow("back across spring change") << reminder(before(2), 21, 30) << D(at(2026, 3, 9, 8))
                                               << D(at(2026, 3, 7, 21, 30));
    QTest::newRow("on across autumn change") << reminder(after(3), 9, 0) << D(at(2026, 10, 30, 10))
                                             << D(at(2026, 11, 2, 9));
    QTest::newRow("deadline time ignored") << reminder(TaskReminderTiming::makeAtDeadline(), 9, 0)
                                           << D(at(2026, 3, 5, 23, 59)) << D(at(2026, 3, 5, 9));
    QTest::newRow("time in the gap") << reminder(TaskReminderTiming::makeAtDeadline(), 2, 30)
                                     << D(at(2026, 3, 8, 12)) << D(at(2026, 3, 8, 3, 0));
    // 01:30 on 1 November 2026 happens twice: the earlier, still daylight time, is taken.
    QTest::newRow("repeated hour") << reminder(TaskReminderTiming::makeAtDeadline(), 1, 30)
                                   << D(at(2026, 11, 1, 12)) << D(Date::fromIso8601("2026-11-01T05:30:00Z"));
    QTest::newRow("zero days before") << reminder(before(0)) << D(at(2026, 3, 5, 14)) << D(at(2026, 3, 5, 9));
    QTest::newRow("negative days") << reminder(after(-1)) << D(at(2026, 3, 5)) << D();
    QTest::newRow("hour 24") << reminder(before(1), 24, 0) << D(at(2026, 3, 5)) << D();
    QTest::newRow("minute 60") << reminder(before(1), 9, 60) << D(at(2026, 3, 5)) << D();
    QTest::newRow("negative hour") << reminder(before(1), -1, 0) << D(at(2026, 3, 5)) << D();
    QTest::newRow("no deadline") << reminder(before(1)) << D() << D();
    QTest::newRow("offset too large") << reminder(before(1460973)) << D(at(2026, 3, 5)) << D();
    QTest::newRow("before the first supported day") << reminder(before(1460972)) << D(at(2026, 3, 5)) << D();
    QTest::newRow("unsupported deadline") << reminder(TaskReminderTiming::makeAtDeadline()) << D(Date(1e12)) << D();
    QTest::newRow("custom ignores deadline and time")
        << reminder(TaskReminderTiming::makeCustom(at(2020, 1, 1, 7, 15)), 23, 59) << D() << D(at(2020, 1, 1, 7, 15));
    QTest::newRow("custom not finite") << reminder(TaskReminderTiming::makeCustom(Date(qQNaN()))) << D() << D();
}

void tst_reminder::fireDate()
{
    QFETCH(TaskReminder, reminder);
    QFETCH(std::optional<Date>, deadline);
    QFETCH(std::optional<Date>, expected);
    const auto fired = reminder.fireDate(deadline, newYork());
    QCOMPARE(fired.has_value(), expected.has_value());
    if (expected)
        QCOMPARE(fired->toIso8601(), expected->toIso8601());
}

void tst_reminder::configurationKey_data()
{
    QTest::addColumn<TaskReminder>("reminder");
    QTest::addColumn<QString>("key");

    QTest::newRow("before") << reminder(TaskReminderTiming::makeDaysBefore(3)) << "before:3:9:0";
    QTest::newRow("after") << reminder(TaskReminderTiming::makeDaysAfter(2), 18, 30) << "after:2:18:30";
    QTest::newRow("deadline") << reminder(TaskReminderTiming::makeAtDeadline(), 7, 5) << "deadline:7:5";
    QTest::newRow("custom minute") << reminder(TaskReminderTiming::makeCustom(Date(59.9)), 3, 3) << "custom:16305120";
    QTest::newRow("custom before 1970 truncates toward zero")
        << reminder(TaskReminderTiming::makeCustom(Date::fromUnixTime(-90))) << "custom:-1";
    QTest::newRow("custom infinite") << reminder(TaskReminderTiming::makeCustom(Date(qInf()))) << "custom:invalid";
    QTest::newRow("custom too large") << reminder(TaskReminderTiming::makeCustom(Date(1e300))) << "custom:invalid";
}

void tst_reminder::configurationKey()
{
    QFETCH(TaskReminder, reminder);
    QFETCH(QString, key);
    QCOMPARE(reminder.configurationKey(), key);
}

void tst_reminder::deduplicated()
{
    const TaskReminder zeroBefore = reminder(TaskReminderTiming::makeDaysBefore(0));
    const TaskReminder onDay = reminder(TaskReminderTiming::makeAtDeadline());
    const TaskReminder zeroBeforeAgain = reminder(TaskReminderTiming::makeDaysBefore(0));
    const TaskReminder custom = reminder(TaskReminderTiming::makeCustom(Date(600)));
    const TaskReminder sameMinute = reminder(TaskReminderTiming::makeCustom(Date(630)), 4, 4);
    const TaskReminder otherTime = reminder(TaskReminderTiming::makeDaysBefore(0), 10, 0);

    // Same fire date, different configuration: both stay.
    QCOMPARE(zeroBefore.fireDate(at(2026, 3, 5), newYork()), onDay.fireDate(at(2026, 3, 5), newYork()));
    QCOMPARE(TaskReminder::deduplicated({zeroBefore, onDay, zeroBeforeAgain, custom, sameMinute, otherTime}),
             (QList<TaskReminder>{zeroBefore, onDay, custom, otherTime}));
    QCOMPARE(TaskReminder::deduplicated({}), QList<TaskReminder>());

    QCOMPARE(TaskReminderTiming::makeDaysBefore(2).title(), QStringLiteral("2 Days Before"));
    QCOMPARE(TaskReminderTiming::makeDaysAfter(1).title(), QStringLiteral("1 Day After"));
    QCOMPARE(TaskReminderTiming::makeAtDeadline().title(), QStringLiteral("On Due Date"));
    QCOMPARE(TaskReminderTiming::makeCustom(Date()).title(), QStringLiteral("Custom Time"));
}

void tst_reminder::encoding()
{
    const TaskReminder dayBefore{QUuid("{0a1b2c3d-4e5f-6a7b-8c9d-0e1f2a3b4c5d}"), TaskReminderTiming::makeDaysBefore(1),
                                 9, 0};
    const TaskReminder evening{QUuid("{ffffffff-0000-0000-0000-000000000001}"), TaskReminderTiming::makeAtDeadline(),
                               18, 30};
    const TaskReminder fixed{QUuid("{12345678-0000-0000-0000-000000000002}"),
                             TaskReminderTiming::makeCustom(Date(794188800.25)), 9, 0};
    const auto bytes = TaskReminder::encodeList({dayBefore, evening, fixed});
    QVERIFY(bytes);
    QCOMPARE(*bytes, J("[{'id':'0A1B2C3D-4E5F-6A7B-8C9D-0E1F2A3B4C5D','timing':{'daysBefore':{'_0':1}},"
                       "'hour':9,'minute':0},"
                       "{'id':'FFFFFFFF-0000-0000-0000-000000000001','timing':{'atDeadline':{}},'hour':18,'minute':30},"
                       "{'id':'12345678-0000-0000-0000-000000000002','timing':{'custom':{'_0':794188800.25}},"
                       "'hour':9,'minute':0}]"));
    QCOMPARE(TaskReminder::decodeList(*bytes), std::optional(QList<TaskReminder>{dayBefore, evening, fixed}));

    const TaskReminder notFinite = reminder(TaskReminderTiming::makeCustom(Date(qInf())));
    QCOMPARE(TaskReminder::encodeList({dayBefore, notFinite}), std::nullopt);
}

void tst_reminder::decoding_data()
{
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<bool>("decodes");
    QTest::addColumn<QString>("error");

    QTest::newRow("two case names") << J("{'id':'0a1b2c3d-4e5f-6a7b-8c9d-0e1f2a3b4c5d',"
                                         "'timing':{'daysBefore':{'_0':2},'atDeadline':{}},'hour':9,'minute':0}")
                                    << false << "Invalid number of keys found, expected one.";
    QTest::newRow("no case name") << J("{'id':'0a1b2c3d-4e5f-6a7b-8c9d-0e1f2a3b4c5d',"
                                       "'timing':{'note':1},'hour':9,'minute':0}")
                                  << false << "Invalid number of keys found, expected one.";
    QTest::newRow("unknown key beside the case") << J("{'id':'0a1b2c3d-4e5f-6a7b-8c9d-0e1f2a3b4c5d',"
                                                      "'timing':{'daysBefore':{'_0':2},'note':1},'hour':9,'minute':0}")
                                                 << true << "";
    QTest::newRow("missing minute") << J("{'id':'0a1b2c3d-4e5f-6a7b-8c9d-0e1f2a3b4c5d',"
                                         "'timing':{'atDeadline':{}},'hour':9}")
                                    << false << "";
    QTest::newRow("fractional hour") << J("{'id':'0a1b2c3d-4e5f-6a7b-8c9d-0e1f2a3b4c5d',"
                                          "'timing':{'atDeadline':{}},'hour':9.5,'minute':0}")
                                     << false << "";
    QTest::newRow("payload missing") << J("{'id':'0a1b2c3d-4e5f-6a7b-8c9d-0e1f2a3b4c5d',"
                                          "'timing':{'daysAfter':{}},'hour':9,'minute':0}")
                                     << false << "";
    QTest::newRow("case value not an object") << J("{'id':'0a1b2c3d-4e5f-6a7b-8c9d-0e1f2a3b4c5d',"
                                                   "'timing':{'atDeadline':true},'hour':9,'minute':0}")
                                              << false << "";
    QTest::newRow("id with braces") << J("{'id':'{0a1b2c3d-4e5f-6a7b-8c9d-0e1f2a3b4c5d}',"
                                         "'timing':{'atDeadline':{}},'hour':9,'minute':0}")
                                    << false << "";
}

void tst_reminder::decoding()
{
    QFETCH(QByteArray, element);
    QFETCH(bool, decodes);
    QFETCH(QString, error);
    QString message;
    const auto decoded = TaskReminder::fromJson(QJsonDocument::fromJson(element).object(), &message);
    QCOMPARE(decoded.has_value(), decodes);
    if (!error.isEmpty())
        QCOMPARE(message, error);
    // One bad element makes the whole stored list unreadable.
    const QByteArray good = J("{'id':'0a1b2c3d-4e5f-6a7b-8c9d-0e1f2a3b4c5d','timing':{'atDeadline':{}},"
                              "'hour':9,'minute':0}");
    const auto list = TaskReminder::decodeList("[" + good + "," + element + "]");
    QCOMPARE(list.has_value(), decodes);
}

TINDREL_TEST_MAIN(tst_reminder)
#include "tst_reminder.moc"
