#include "AppearanceRows.h"
#include "Components/DatePickerModel.h"
#include "Platform/Calendar.h"
#include "Platform/CalendarSource.h"
#include "Platform/Clock.h"
#include "Theme/TindrelQmlSingleton.h"

#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>

#include "QmlScene.h"
#include "TestMain.h"

Q_IMPORT_QML_PLUGIN(Tindrel_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ThemePlugin)

namespace {

QStringList isoDays(const DatePickerModel &model, int from, int count)
{
    QStringList days;
    const QVariantList cells = model.days();
    for (int i = from; i < from + count; ++i)
        days.append(cells.at(i).toMap().value(QStringLiteral("iso")).toString());
    return days;
}

} // namespace

class tst_datepicker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void weekStartsOnTheLocalesFirstDay_data();
    void weekStartsOnTheLocalesFirstDay();
    void keyboardMovesAndChooses();
    void choosingKeepsTheTimeOfDay();
    void currentDayComesFromTheInjectedClockAndCalendar();
    void rendersAndOperatesByKeyboard_data();
    void rendersAndOperatesByKeyboard();
};

void tst_datepicker::weekStartsOnTheLocalesFirstDay_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("firstCell");
    QTest::addColumn<QString>("firstName");
    // March 2026 begins on a Sunday.
    QTest::newRow("United States: Sunday") << u"en_US"_qs << u"2026-03-01"_qs << u"S"_qs;
    QTest::newRow("Germany: Monday") << u"de_DE"_qs << u"2026-02-23"_qs << u"M"_qs;
    QTest::newRow("Britain: Monday") << u"en_GB"_qs << u"2026-02-23"_qs << u"M"_qs;
}

void tst_datepicker::weekStartsOnTheLocalesFirstDay()
{
    QFETCH(QString, locale);
    QFETCH(QString, firstCell);
    QFETCH(QString, firstName);
    DatePickerModel model;
    model.setLocaleName(locale);
    model.setDate(QDateTime(QDate(2026, 3, 18), QTime(15, 30)));
    QCOMPARE(model.days().size(), 42);
    QCOMPARE(isoDays(model, 0, 1).first(), firstCell);
    QCOMPARE(model.weekdayNames().size(), 7);
    QCOMPARE(model.weekdayNames().first(), firstName);
    const QVariantMap selected = model.days().at(int(QDate::fromString(firstCell, Qt::ISODate).daysTo(QDate(2026, 3, 18)))).toMap();
    QCOMPARE(selected.value(u"iso"_qs).toString(), u"2026-03-18"_qs);
    QVERIFY(selected.value(u"selected"_qs).toBool());
}

void tst_datepicker::keyboardMovesAndChooses()
{
    DatePickerModel model;
    model.setLocaleName(u"en_US"_qs);
    model.setDate(QDateTime(QDate(2026, 1, 31), QTime(9, 0)));
    QSignalSpy picked(&model, &DatePickerModel::picked);
    model.beginPicking();
    model.moveFocusMonths(1); // 31 January → 28 February
    QCOMPARE(model.focusDate(), QDate(2026, 2, 28));
    QCOMPARE(model.monthTitle(), u"February 2026"_qs);
    model.moveFocus(1); // across the month's end: the grid follows
    QCOMPARE(model.monthTitle(), u"March 2026"_qs);
    model.moveFocus(-7);
    QCOMPARE(model.focusDate(), QDate(2026, 2, 22));
    QCOMPARE(model.date().date(), QDate(2026, 1, 31)); // nothing chosen yet
    model.chooseFocused();
    QCOMPARE(model.date(), QDateTime(QDate(2026, 2, 22), QTime(9, 0)));
    QCOMPARE(picked.count(), 1);
    QCOMPARE(model.dateText(), u"2/22/26"_qs);
}

void tst_datepicker::choosingKeepsTheTimeOfDay()
{
    DatePickerModel model;
    model.setLocaleName(u"en_US"_qs);
    model.setShowsTime(true);
    model.setDate(QDateTime(QDate(2026, 3, 4), QTime(15, 30)));
    QSignalSpy dateChanged(&model, &DatePickerModel::dateChanged);
    model.choose(u"2026-03-09"_qs);
    QCOMPARE(model.date(), QDateTime(QDate(2026, 3, 9), QTime(15, 30)));
    model.setTime(7, 5);
    QCOMPARE(model.date(), QDateTime(QDate(2026, 3, 9), QTime(7, 5)));
    model.setTime(25, 0); // refused
    model.choose(u"not a day"_qs);
    QCOMPARE(model.date(), QDateTime(QDate(2026, 3, 9), QTime(7, 5)));
    QCOMPARE(dateChanged.count(), 2);
    QCOMPARE(model.dateText(), u"3/9/26 7:05 AM"_qs);
}

void tst_datepicker::currentDayComesFromTheInjectedClockAndCalendar()
{
    // 2026-03-18 11:30 UTC is already the 19th in Auckland: the calendar's zone decides the day.
    ManualClock clock(Date::fromDateTime(QDateTime(QDate(2026, 3, 18), QTime(11, 30), QTimeZone::utc())));
    const auto auckland = [] { return Calendar(QTimeZone("Pacific/Auckland"), QLocale(u"en_NZ"_qs)); };

    DatePickerModel unset;
    QVERIFY(!unset.date().isValid());
    QVERIFY(!unset.today().isValid());
    QVERIFY(unset.days().isEmpty());
    QCOMPARE(unset.dateText(), QString());
    unset.choose(u"2026-03-09"_qs); // a day chosen before any clock still gets a time of day
    QCOMPARE(unset.date().time(), QTime(0, 0));

    // A picker made in QML takes the clock and calendar its engine was handed.
    QQmlEngine engine;
    CalendarSource calendar(auckland);
    TindrelQml::provide<Clock>(engine, &clock);
    TindrelQml::provide(engine, &calendar);
    QQmlComponent component(&engine);
    component.setData("import Tindrel.Components\nDatePickerModel {}", QUrl());
    const std::unique_ptr<QObject> created(component.create());
    QVERIFY2(created, qPrintable(component.errorString()));
    DatePickerModel &model = *qobject_cast<DatePickerModel *>(created.get());
    QCOMPARE(model.today(), QDate(2026, 3, 19));
    QCOMPARE(model.date().date(), QDate(2026, 3, 19));
    QCOMPARE(model.date().time(), QTime(0, 30));
    model.setDate(QDateTime(QDate(2026, 3, 25), QTime(8, 0)));
    model.beginPicking();
    const QList<QVariant> cells = model.days();
    const auto todayCells = std::count_if(cells.cbegin(), cells.cend(), [](const QVariant &cell) {
        return cell.toMap().value(u"today"_qs).toBool();
    });
    QCOMPARE(todayCells, 1);

    clock.advance(24 * 3600); // the day moves on with the clock, an explicit set date stays
    QCOMPARE(model.today(), QDate(2026, 3, 20));
    QCOMPARE(model.date(), QDateTime(QDate(2026, 3, 25), QTime(8, 0)));
    model.setToday(QDate(2026, 1, 1));
    QCOMPARE(model.today(), QDate(2026, 1, 1));

    DatePickerModel afterReset;
    QVERIFY(!afterReset.date().isValid());
}

void tst_datepicker::rendersAndOperatesByKeyboard_data()
{
    addAppearanceRows();
}

void tst_datepicker::rendersAndOperatesByKeyboard()
{
    QFETCH(bool, dark);
    QQuickItem *root = nullptr;
    const QmlSceneWindow view = QmlScene{.body = QStringLiteral(R"(
    TindrelBackground {}
    TindrelDatePicker { objectName: "picker"; x: 16; y: 16; label: "Date"; localeName: "en_US"
        today: new Date(2026, 2, 4); date: new Date(2026, 2, 18, 15, 30) })"),
                                         .size = {320, 340},
                                         .dark = dark}
                                    .show(&root);
    QVERIFY(view);
    auto *picker = root->findChild<QQuickItem *>(QStringLiteral("picker"));
    QVERIFY(picker);
    picker->forceActiveFocus();
    QTest::keyClick(view.get(), Qt::Key_Space);
    QTRY_VERIFY(picker->property("popupOpen").toBool());
    const QImage open = view->grabWindow();
    QVERIFY(QDir().mkpath(QStringLiteral(TINDREL_RENDER_DIR)));
    QVERIFY(open.save(QStringLiteral(TINDREL_RENDER_DIR "/date-picker-%1.png").arg(dark ? u"dark"_qs : u"light"_qs)));

    QTest::keyClick(view.get(), Qt::Key_Right);
    QTest::keyClick(view.get(), Qt::Key_Down);
    QTest::keyClick(view.get(), Qt::Key_Return);
    QTRY_VERIFY(!picker->property("popupOpen").toBool());
    QCOMPARE(picker->property("date").toDateTime(), QDateTime(QDate(2026, 3, 26), QTime(15, 30)));
}

TINDREL_TEST_MAIN(tst_datepicker)
#include "tst_datepicker.moc"
