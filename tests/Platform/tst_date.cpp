#include "Platform/Date.h"

#include "TestMain.h"

#include <QtCore/QTimeZone>

class tst_date : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void referenceAndUnixTime();
    void dateTimeRoundTrip();
    void fromIso8601_data();
    void fromIso8601();
    void toIso8601_data();
    void toIso8601();
};

void tst_date::referenceAndUnixTime()
{
    QCOMPARE(Date().toIso8601(), QStringLiteral("2001-01-01T00:00:00Z"));
    QCOMPARE(Date::fromUnixTime(0).secondsSinceReference(), -978307200.0);
    QCOMPARE(Date(1.5).unixTime(), 978307201.5);
    QVERIFY(Date(1) < Date(2));
    QCOMPARE(Date(10).addingSeconds(-4), Date(6));
    QCOMPARE(Date(10).secondsSince(Date(4)), 6.0);
}

void tst_date::dateTimeRoundTrip()
{
    // An instant is the same whatever zone the QDateTime is written in.
    const QDateTime newYork(QDate(2026, 3, 8), QTime(3, 0), QTimeZone("America/New_York"));
    const Date date = Date::fromDateTime(newYork);
    QCOMPARE(date.toIso8601(), QStringLiteral("2026-03-08T07:00:00Z"));
    QCOMPARE(date.toDateTime(), newYork);
    QCOMPARE(date.toDateTime().timeSpec(), Qt::UTC);
    // Milliseconds survive; finer fractions are cut toward the past, before 1970 too.
    QCOMPARE(Date(0.25).toDateTime().time().msec(), 250);
    QCOMPARE(Date::fromUnixTime(-0.0005).toDateTime().toMSecsSinceEpoch(), qint64(-1));
}

void tst_date::fromIso8601_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("utc"); // empty: refused

    QTest::newRow("utc") << "2026-03-08T07:30:00Z" << "2026-03-08T07:30:00Z";
    QTest::newRow("offset") << "2026-03-08T08:30:00+01:00" << "2026-03-08T07:30:00Z";
    QTest::newRow("negative offset") << "2026-03-07T23:30:00-08:00" << "2026-03-08T07:30:00Z";
    QTest::newRow("offset without colon") << "2026-03-08T13:00:00+0530" << "2026-03-08T07:30:00Z";
    QTest::newRow("fraction") << "2026-03-08T07:30:00.5Z" << "";
    QTest::newRow("fraction with offset") << "2026-03-08T07:30:00.000+01:00" << "";
    QTest::newRow("no offset") << "2026-03-08T07:30:00" << "";
    QTest::newRow("no seconds") << "2026-03-08T07:30Z" << "";
    QTest::newRow("date only") << "2026-03-08" << "";
    QTest::newRow("impossible day") << "2026-02-30T00:00:00Z" << "";
    QTest::newRow("hour 25") << "2026-03-08T25:00:00Z" << "";
    QTest::newRow("blank around") << " 2026-03-08T07:30:00Z" << "";
    QTest::newRow("empty") << "" << "";
}

void tst_date::fromIso8601()
{
    QFETCH(QString, text);
    QFETCH(QString, utc);
    const std::optional<Date> date = Date::fromIso8601(text);
    if (utc.isEmpty()) {
        QVERIFY2(!date, qPrintable(date ? date->toIso8601() : QString()));
        return;
    }
    QVERIFY(date);
    QCOMPARE(date->toIso8601(), utc);
}

void tst_date::toIso8601_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("reference") << 0.0 << "2001-01-01T00:00:00Z";
    QTest::newRow("fraction cut") << 59.999 << "2001-01-01T00:00:59Z";
    QTest::newRow("before reference cut toward past") << -0.5 << "2000-12-31T23:59:59Z";
    QTest::newRow("before 1970") << -978307200.5 - 86400.0 << "1969-12-30T23:59:59Z";
    QTest::newRow("leap day") << 857088000.0 << "2028-02-29T00:00:00Z";
}

void tst_date::toIso8601()
{
    QFETCH(double, seconds);
    QFETCH(QString, text);
    QCOMPARE(Date(seconds).toIso8601(), text);
    QCOMPARE(Date::fromIso8601(text)->secondsSinceReference(), std::floor(seconds));
}

TINDREL_TEST_MAIN(tst_date)
#include "tst_date.moc"
