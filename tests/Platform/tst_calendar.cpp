#include "Platform/Calendar.h"

#include "TestMain.h"

#include <QtCore/QTimeZone>

namespace {

Calendar in(const char *zone, const char *locale = "en_US")
{
    return Calendar(QTimeZone(zone), QLocale(QString::fromLatin1(locale)));
}

Date at(const Calendar &cal, int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return cal.dateLenient({y, mo, d, h, mi, s});
}

QString utcText(Date date) { return date.toIso8601(); }

} // namespace

class tst_calendar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void components();
    void strictDate_data();
    void strictDate();
    void daylightSavingGaps_data();
    void daylightSavingGaps();
    void startOfDay_data();
    void startOfDay();
    void adding_data();
    void adding();
    void weekdays();
    void firstWeekday_data();
    void firstWeekday();
    void daysBetween_data();
    void daysBetween();
    void daysInMonth();
    void copiesAreIndependent();
};

void tst_calendar::components()
{
    const Calendar tokyo = in("Asia/Tokyo");
    // 2026-03-07T20:15:30Z is already Sunday morning in Tokyo.
    const Date date = *Date::fromIso8601(QStringLiteral("2026-03-07T20:15:30Z"));
    const DateComponents c = tokyo.components(date);
    QCOMPARE(c, (DateComponents{2026, 3, 8, 5, 15, 30, 1}));
    QCOMPARE(in("UTC").components(date).weekday, 7);
    QCOMPARE(in("UTC").components(date).day, 7);
}

void tst_calendar::strictDate_data()
{
    QTest::addColumn<DateComponents>("components");
    QTest::addColumn<bool>("valid");
    QTest::newRow("31 February") << DateComponents{2026, 2, 31, 0, 0, 0} << false;
    QTest::newRow("29 February, common year") << DateComponents{2027, 2, 29, 0, 0, 0} << false;
    QTest::newRow("29 February, leap year") << DateComponents{2028, 2, 29, 0, 0, 0} << true;
    QTest::newRow("29 February 1900") << DateComponents{1900, 2, 29, 0, 0, 0} << false;
    QTest::newRow("29 February 2000") << DateComponents{2000, 2, 29, 0, 0, 0} << true;
    QTest::newRow("month 13") << DateComponents{2026, 13, 1, 0, 0, 0} << false;
    QTest::newRow("month 0") << DateComponents{2026, 0, 1, 0, 0, 0} << false;
    QTest::newRow("day 0") << DateComponents{2026, 1, 0, 0, 0, 0} << false;
    QTest::newRow("hour 24") << DateComponents{2026, 1, 1, 24, 0, 0} << false;
    QTest::newRow("second 60") << DateComponents{2026, 1, 1, 0, 0, 60} << false;
    QTest::newRow("31 December 23:59:59") << DateComponents{2026, 12, 31, 23, 59, 59} << true;
    // A wall time inside a gap is a valid request; it resolves forward.
    QTest::newRow("inside the gap") << DateComponents{2026, 3, 8, 2, 30, 0} << true;
}

void tst_calendar::strictDate()
{
    QFETCH(DateComponents, components);
    QFETCH(bool, valid);
    const std::optional<Date> date = in("America/New_York").date(components);
    QCOMPARE(date.has_value(), valid);
}

void tst_calendar::daylightSavingGaps_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<DateComponents>("wall");
    QTest::addColumn<QString>("utc");
    QTest::addColumn<DateComponents>("resolved");

    QTest::newRow("New York, inside the spring gap") << QByteArray("America/New_York")
        << DateComponents{2026, 3, 8, 2, 30, 0} << "2026-03-08T07:00:00Z" << DateComponents{2026, 3, 8, 3, 0, 0, 1};
    QTest::newRow("New York, start of the gap") << QByteArray("America/New_York")
        << DateComponents{2026, 3, 8, 2, 0, 0} << "2026-03-08T07:00:00Z" << DateComponents{2026, 3, 8, 3, 0, 0, 1};
    QTest::newRow("New York, just before the gap") << QByteArray("America/New_York")
        << DateComponents{2026, 3, 8, 1, 59, 59} << "2026-03-08T06:59:59Z" << DateComponents{2026, 3, 8, 1, 59, 59, 1};
    QTest::newRow("London, repeated hour takes the first") << QByteArray("Europe/London")
        << DateComponents{2026, 10, 25, 1, 30, 0} << "2026-10-25T00:30:00Z" << DateComponents{2026, 10, 25, 1, 30, 0, 1};
    QTest::newRow("London, spring gap") << QByteArray("Europe/London")
        << DateComponents{2026, 3, 29, 1, 15, 0} << "2026-03-29T01:00:00Z" << DateComponents{2026, 3, 29, 2, 0, 0, 1};
}

void tst_calendar::daylightSavingGaps()
{
    QFETCH(QByteArray, zone);
    QFETCH(DateComponents, wall);
    QFETCH(QString, utc);
    QFETCH(DateComponents, resolved);
    const Calendar cal = in(zone.constData());
    const std::optional<Date> date = cal.date(wall);
    QVERIFY(date);
    QCOMPARE(utcText(*date), utc);
    QCOMPARE(cal.dateLenient(wall), *date);
    QCOMPARE(cal.components(*date), resolved);
}

void tst_calendar::startOfDay_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("instant");
    QTest::addColumn<QString>("start");
    QTest::newRow("New York, gap day") << QByteArray("America/New_York") << "2026-03-08T20:00:00Z"
                                       << "2026-03-08T05:00:00Z";
    QTest::newRow("New York, late evening is still that day") << QByteArray("America/New_York")
                                                              << "2026-03-09T03:59:59Z" << "2026-03-08T05:00:00Z";
    QTest::newRow("London, repeated-hour day") << QByteArray("Europe/London") << "2026-10-25T12:00:00Z"
                                               << "2026-10-24T23:00:00Z";
    // Midnight itself is skipped here; the day starts at 01:00.
    QTest::newRow("Sao Paulo, no midnight") << QByteArray("America/Sao_Paulo") << "2018-11-04T12:00:00Z"
                                            << "2018-11-04T03:00:00Z";
}

void tst_calendar::startOfDay()
{
    QFETCH(QByteArray, zone);
    QFETCH(QString, instant);
    QFETCH(QString, start);
    const Calendar cal = in(zone.constData());
    QCOMPARE(utcText(cal.startOfDay(*Date::fromIso8601(instant))), start);
}

void tst_calendar::adding_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("value");
    QTest::addColumn<DateComponents>("from");
    QTest::addColumn<DateComponents>("to");
    using U = Calendar::Unit;

    QTest::newRow("31 Jan + 1 month, common year") << int(U::Month) << 1 << DateComponents{2026, 1, 31, 9, 0, 0}
                                                   << DateComponents{2026, 2, 28, 9, 0, 0};
    QTest::newRow("31 Jan + 1 month, leap year") << int(U::Month) << 1 << DateComponents{2028, 1, 31, 9, 0, 0}
                                                 << DateComponents{2028, 2, 29, 9, 0, 0};
    QTest::newRow("31 Mar - 1 month") << int(U::Month) << -1 << DateComponents{2026, 3, 31, 9, 0, 0}
                                      << DateComponents{2026, 2, 28, 9, 0, 0};
    QTest::newRow("31 Jan + 3 months") << int(U::Month) << 3 << DateComponents{2026, 1, 31, 9, 0, 0}
                                       << DateComponents{2026, 4, 30, 9, 0, 0};
    QTest::newRow("31 Oct + 2 months, across the year") << int(U::Month) << 2 << DateComponents{2026, 10, 31, 9, 0, 0}
                                                        << DateComponents{2026, 12, 31, 9, 0, 0};
    QTest::newRow("29 Feb + 1 year") << int(U::Year) << 1 << DateComponents{2028, 2, 29, 9, 0, 0}
                                     << DateComponents{2029, 2, 28, 9, 0, 0};
    QTest::newRow("29 Feb + 4 years") << int(U::Year) << 4 << DateComponents{2028, 2, 29, 9, 0, 0}
                                      << DateComponents{2032, 2, 29, 9, 0, 0};
    // Days and weeks keep the wall time across a daylight-saving change (23- and 25-hour days).
    QTest::newRow("day across spring change") << int(U::Day) << 1 << DateComponents{2026, 3, 7, 12, 0, 0}
                                              << DateComponents{2026, 3, 8, 12, 0, 0};
    QTest::newRow("day across autumn change") << int(U::Day) << 1 << DateComponents{2026, 10, 31, 12, 0, 0}
                                              << DateComponents{2026, 11, 1, 12, 0, 0};
    QTest::newRow("week across spring change") << int(U::Week) << 1 << DateComponents{2026, 3, 5, 8, 30, 0}
                                               << DateComponents{2026, 3, 12, 8, 30, 0};
    QTest::newRow("two weeks back across the year") << int(U::Week) << -2 << DateComponents{2026, 1, 3, 8, 0, 0}
                                                    << DateComponents{2025, 12, 20, 8, 0, 0};
    QTest::newRow("day into the gap: first moment after it") << int(U::Day) << 1 << DateComponents{2026, 3, 7, 2, 30, 0}
                                                             << DateComponents{2026, 3, 8, 3, 0, 0};
    // Hours are elapsed time: 01:30 + 1 hour on the spring day is 03:30.
    QTest::newRow("hour across the gap") << int(U::Hour) << 1 << DateComponents{2026, 3, 8, 1, 30, 0}
                                         << DateComponents{2026, 3, 8, 3, 30, 0};
}

void tst_calendar::adding()
{
    QFETCH(int, unit);
    QFETCH(int, value);
    QFETCH(DateComponents, from);
    QFETCH(DateComponents, to);
    const Calendar cal = in("America/New_York");
    DateComponents result = cal.components(cal.adding(Calendar::Unit(unit), value, *cal.date(from)));
    result.weekday = 0;
    QVERIFY2(result == to, qPrintable(QStringLiteral("%1-%2-%3 %4:%5").arg(result.year).arg(result.month).arg(result.day).arg(result.hour).arg(result.minute)));
}

void tst_calendar::weekdays()
{
    const Calendar cal = in("Europe/Berlin", "de_DE");
    // Weekday numbers do not depend on the locale's first weekday: 1 is always Sunday.
    QCOMPARE(cal.weekday(at(cal, 2026, 3, 8, 12)), 1);
    QCOMPARE(cal.weekday(at(cal, 2026, 3, 9, 12)), 2);
    QCOMPARE(cal.weekday(at(cal, 2026, 3, 14, 12)), 7);
    // Just after midnight in Berlin is still the previous day in UTC.
    const Date earlySunday = at(cal, 2026, 3, 8, 0, 30);
    QCOMPARE(cal.weekday(earlySunday), 1);
    QCOMPARE(in("UTC").weekday(earlySunday), 7);
}

void tst_calendar::firstWeekday_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("first");
    QTest::newRow("en_US") << "en_US" << 1;
    QTest::newRow("en_GB") << "en_GB" << 2;
    QTest::newRow("de_DE") << "de_DE" << 2;
    QTest::newRow("zh_CN") << "zh_CN" << 2;
    QTest::newRow("ja_JP") << "ja_JP" << 1;
    QTest::newRow("ar_EG") << "ar_EG" << 7;
}

void tst_calendar::firstWeekday()
{
    QFETCH(QString, locale);
    QFETCH(int, first);
    QCOMPARE(Calendar(QTimeZone::utc(), QLocale(locale)).firstWeekday(), first);
}

void tst_calendar::daysBetween_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<DateComponents>("from");
    QTest::addColumn<DateComponents>("to");
    QTest::addColumn<int>("days");
    QTest::newRow("over the 23-hour day") << QByteArray("America/New_York") << DateComponents{2026, 3, 7, 0, 0, 0}
                                          << DateComponents{2026, 3, 9, 0, 0, 0} << 2;
    QTest::newRow("late to early across the gap") << QByteArray("America/New_York")
                                                  << DateComponents{2026, 3, 7, 23, 30, 0}
                                                  << DateComponents{2026, 3, 8, 0, 30, 0} << 1;
    QTest::newRow("over the 25-hour day") << QByteArray("Europe/London") << DateComponents{2026, 10, 25, 0, 0, 0}
                                          << DateComponents{2026, 10, 26, 0, 0, 0} << 1;
    QTest::newRow("same day, 23 hours apart") << QByteArray("Europe/London") << DateComponents{2026, 10, 25, 0, 30, 0}
                                              << DateComponents{2026, 10, 25, 22, 30, 0} << 0;
    QTest::newRow("backwards") << QByteArray("UTC") << DateComponents{2026, 3, 1, 0, 0, 0}
                               << DateComponents{2026, 2, 1, 23, 0, 0} << -28;
    QTest::newRow("a leap year") << QByteArray("UTC") << DateComponents{2028, 1, 1, 0, 0, 0}
                                 << DateComponents{2029, 1, 1, 0, 0, 0} << 366;
}

void tst_calendar::daysBetween()
{
    QFETCH(QByteArray, zone);
    QFETCH(DateComponents, from);
    QFETCH(DateComponents, to);
    QFETCH(int, days);
    const Calendar cal = in(zone.constData());
    QCOMPARE(cal.daysBetween(*cal.date(from), *cal.date(to)), days);
    QCOMPARE(cal.isSameDay(*cal.date(from), *cal.date(to)), days == 0);
}

void tst_calendar::daysInMonth()
{
    const Calendar cal = in("UTC");
    QCOMPARE(cal.daysInMonth(at(cal, 2026, 2, 10)), 28);
    QCOMPARE(cal.daysInMonth(at(cal, 2028, 2, 10)), 29);
    QCOMPARE(cal.daysInMonth(at(cal, 2026, 4, 30)), 30);
    QCOMPARE(cal.daysInMonth(at(cal, 2026, 12, 31, 23, 59, 59)), 31);
}

void tst_calendar::copiesAreIndependent()
{
    Calendar a = in("America/New_York");
    const Calendar b = a;
    a = in("Asia/Tokyo", "ja_JP");
    QCOMPARE(b.timeZone().id(), QByteArray("America/New_York"));
    QCOMPARE(a.timeZone().id(), QByteArray("Asia/Tokyo"));
    const Date date = *Date::fromIso8601(QStringLiteral("2026-03-08T20:00:00Z"));
    QCOMPARE(a.components(date).day, 9);
    QCOMPARE(b.components(date).day, 8);
}

TINDREL_TEST_MAIN(tst_calendar)
#include "tst_calendar.moc"
