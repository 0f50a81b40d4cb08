#pragma once

#include "Dashboard/HomeDashboardState.h"
#include "Platform/Date.h"

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>


class TindrelTask;

/**
 * The calendar section of the home dashboard: one shared date that is the month of the month
 * grid and the selected date of the week strip, the choice between the two, the grid's selected
 * day, and what both show, rebuilt from the dashboard's tasks on every change.
 */
class DashboardCalendarState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(HomeDashboardState *dashboard READ dashboard WRITE setDashboard NOTIFY dashboardChanged)
    Q_PROPERTY(bool showsMonthCalendar READ showsMonthCalendar WRITE setShowsMonthCalendar NOTIFY changed)

    Q_PROPERTY(QString monthTitle READ monthTitle NOTIFY changed)
    Q_PROPERTY(QString monthCountText READ monthCountText NOTIFY changed)
    /** Very short weekday names, Monday first. */
    Q_PROPERTY(QStringList weekdays READ weekdays NOTIFY changed)
    /** The grid's cells, rows filled up with blanks: {blank, day, isSelected, isToday, tints [{light, dark}]}. */
    Q_PROPERTY(QVariantList cells READ cells NOTIFY changed)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY changed)
    Q_PROPERTY(QString selectedDayTitle READ selectedDayTitle NOTIFY changed)
    Q_PROPERTY(QString selectedCountText READ selectedCountText NOTIFY changed)
    /** Rows of the tasks due on the selected day, with their popover details. */
    Q_PROPERTY(QVariantList selectedTasks READ selectedTasks NOTIFY changed)

    Q_PROPERTY(QString weekStartText READ weekStartText NOTIFY changed)
    Q_PROPERTY(QString weekEndText READ weekEndText NOTIFY changed)
    /** {label, isToday, tasks: rows with timeText and popover details}: Monday to Sunday. */
    Q_PROPERTY(QVariantList weekDays READ weekDays NOTIFY changed)
    /** The shared date, for the week strip's date picker. */
    Q_PROPERTY(QDateTime pickerDate READ pickerDate NOTIFY changed)

public:
    explicit DashboardCalendarState(QObject *parent = nullptr);

    [[nodiscard]] HomeDashboardState *dashboard() const { return m_dashboard; }
    void setDashboard(HomeDashboardState *dashboard);
    [[nodiscard]] bool showsMonthCalendar() const { return m_showsMonthCalendar; }
    /** Showing the month grid chooses its selection afresh. */
    void setShowsMonthCalendar(bool shows);

    [[nodiscard]] QString monthTitle() const { return m_monthTitle; }
    [[nodiscard]] QString monthCountText() const { return m_monthCountText; }
    [[nodiscard]] QStringList weekdays() const { return m_weekdays; }
    [[nodiscard]] QVariantList cells() const { return m_cells; }
    [[nodiscard]] bool hasSelection() const { return m_selectedDate.has_value(); }
    [[nodiscard]] QString selectedDayTitle() const { return m_selectedDayTitle; }
    [[nodiscard]] QString selectedCountText() const { return m_selectedCountText; }
    [[nodiscard]] QVariantList selectedTasks() const { return m_selectedTasks; }
    [[nodiscard]] QString weekStartText() const { return m_weekStartText; }
    [[nodiscard]] QString weekEndText() const { return m_weekEndText; }
    [[nodiscard]] QVariantList weekDays() const { return m_weekDays; }
    [[nodiscard]] QDateTime pickerDate() const { return m_date.toDateTime(); }

    /** The shared date and the grid's selected day (tests). */
    [[nodiscard]] Date date() const { return m_date; }
    [[nodiscard]] std::optional<Date> selectedDate() const { return m_selectedDate; }
    void setDate(Date date);

    /** Months forward (positive) or back; the day clamps to the target month's length. */
    Q_INVOKABLE void changeMonth(int months);
    /** The current month with today selected. */
    Q_INVOKABLE void showToday();
    /** Selects the day of a grid cell; blanks select nothing. */
    Q_INVOKABLE void selectCell(int index);
    Q_INVOKABLE void moveWeeks(int weeks);
    Q_INVOKABLE void showThisWeek();
    /** The day picked in the date picker, at the shared date's time of day. */
    Q_INVOKABLE void pickDay(const QDateTime &day);

Q_SIGNALS:
    void dashboardChanged();
    void changed();

private:
    void selectInitialDate();
    void rebuild();
    [[nodiscard]] QVariantMap row(const TindrelTask &task) const;

    QPointer<HomeDashboardState> m_dashboard;
    bool m_showsMonthCalendar = false;
    Date m_date;
    bool m_hasDate = false;
    std::optional<Date> m_selectedDate;
    QList<std::optional<Date>> m_cellDates;

    QString m_monthTitle;
    QString m_monthCountText;
    QStringList m_weekdays;
    QVariantList m_cells;
    QString m_selectedDayTitle;
    QString m_selectedCountText;
    QVariantList m_selectedTasks;
    QString m_weekStartText;
    QString m_weekEndText;
    QVariantList m_weekDays;
};
