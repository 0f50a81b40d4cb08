#pragma once

#include "Platform/Calendar.h"
#include "Platform/Clock.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>
#include <QtQml/QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <functional>

/**
 * The state of the date-and-time picker: the chosen moment, the month shown in its popup as six
 * weeks starting on the locale's first weekday, and a focused day that the keyboard moves.
 * Choosing a day keeps the time of day; the time is changed separately. The current moment comes
 * from an injected clock and calendar; pickers made in QML take the `Clock` and `CalendarSource`
 * their engine was handed (`TindrelQml::provide`), and without any the picker starts empty with no today.
 */
class DatePickerModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QDateTime date READ date WRITE setDate NOTIFY dateChanged)
    Q_PROPERTY(bool showsTime READ showsTime WRITE setShowsTime NOTIFY changed)
    /** BCP 47 name; empty follows the default locale. */
    Q_PROPERTY(QString localeName READ localeName WRITE setLocaleName NOTIFY changed)
    /** The day drawn as today; the clock's current day in the calendar's time zone unless set. */
    Q_PROPERTY(QDate today READ today WRITE setToday NOTIFY changed)
    Q_PROPERTY(QString dateText READ dateText NOTIFY changed)
    Q_PROPERTY(QString monthTitle READ monthTitle NOTIFY changed)
    Q_PROPERTY(QStringList weekdayNames READ weekdayNames NOTIFY changed)
    /** 42 cells: {day, iso, inMonth, selected, today, focused}. */
    Q_PROPERTY(QVariantList days READ days NOTIFY changed)
    Q_PROPERTY(QDate focusDate READ focusDate NOTIFY changed)
    Q_PROPERTY(int hour READ hour NOTIFY dateChanged)
    Q_PROPERTY(int minute READ minute NOTIFY dateChanged)

public:
    explicit DatePickerModel(QObject *parent = nullptr);

    /** The clock and calendar of this picker; an unset date becomes the clock's current moment. */
    void setTimeSource(Clock *clock, std::function<Calendar()> calendar);

    void classBegin() override {}
    void componentComplete() override;

    [[nodiscard]] QDateTime date() const { return m_date; }
    void setDate(const QDateTime &date);
    [[nodiscard]] bool showsTime() const { return m_showsTime; }
    void setShowsTime(bool shows);
    [[nodiscard]] QString localeName() const { return m_localeName; }
    void setLocaleName(const QString &name);
    [[nodiscard]] QDate today() const;
    void setToday(const QDate &day);

    [[nodiscard]] QLocale locale() const { return m_localeName.isEmpty() ? QLocale() : QLocale(m_localeName); }
    [[nodiscard]] QString dateText() const;
    [[nodiscard]] QString monthTitle() const;
    [[nodiscard]] QStringList weekdayNames() const;
    [[nodiscard]] QVariantList days() const;
    /** The first day drawn: the locale's first weekday on or before the 1st of the shown month. */
    [[nodiscard]] QDate firstCell() const;
    [[nodiscard]] QDate focusDate() const { return m_focus; }
    [[nodiscard]] int hour() const { return m_date.time().hour(); }
    [[nodiscard]] int minute() const { return m_date.time().minute(); }

    /** The popup opens on the chosen day. */
    Q_INVOKABLE void beginPicking();
    /** Arrow keys: ±1 day, ±7 days; the shown month follows the focus. */
    Q_INVOKABLE void moveFocus(int days);
    /** Page keys and the header's arrows: the same day of another month (clamped to its end). */
    Q_INVOKABLE void moveFocusMonths(int months);
    /** Chooses a day ("yyyy-MM-dd"), keeping the time of day. */
    Q_INVOKABLE void choose(const QString &isoDay);
    Q_INVOKABLE void chooseFocused() { choose(m_focus.toString(Qt::ISODate)); }
    Q_INVOKABLE void setTime(int hour, int minute);

Q_SIGNALS:
    void dateChanged();
    void changed();
    /** The student chose a day or a time (not emitted when `date` is set from outside). */
    void picked(const QDateTime &date);

private:
    [[nodiscard]] std::optional<QDateTime> currentMoment() const;

    QPointer<Clock> m_clock;
    std::function<Calendar()> m_calendar;
    QDateTime m_date;
    bool m_showsTime = false;
    QString m_localeName;
    QDate m_today;
    QDate m_focus;
};
