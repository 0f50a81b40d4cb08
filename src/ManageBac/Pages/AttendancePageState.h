#pragma once

#include "ManageBac/Pages/ManageBacPageState.h"

#include <QtCore/QStringList>
#include <QtCore/QVariantList>

/** The attendance screen one week at a time: the week picker, the week's metrics and its classes. */
class AttendancePageState : public ManageBacPageState
{
    Q_OBJECT
    QML_ELEMENT
    /** No lesson at all and no stored overview: only the empty state is shown. */
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY changed)
    /** The picker's weeks, newest first, as year, month and day. */
    Q_PROPERTY(QStringList weekLabels READ weekLabels NOTIFY changed)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY changed)
    Q_PROPERTY(QVariantMap metrics READ metrics NOTIFY changed)
    /** {title, rows: [{date, state, title, symbol}]} per class of the week. */
    Q_PROPERTY(QVariantList sections READ sections NOTIFY changed)
    /** The week's latest sync time; empty when the week has no lesson. */
    Q_PROPERTY(QString lastSynced READ lastSynced NOTIFY changed)

public:
    explicit AttendancePageState(QObject *parent = nullptr);

    [[nodiscard]] bool isEmpty() const;
    [[nodiscard]] QStringList weekLabels() const;
    [[nodiscard]] int selectedIndex() const;
    [[nodiscard]] QVariantMap metrics() const;
    [[nodiscard]] QVariantList sections() const;
    [[nodiscard]] QString lastSynced() const;
    /** Picks the week at `index` of the picker; the choice lasts as long as the page. */
    Q_INVOKABLE void selectWeek(int index);

private:
    [[nodiscard]] QList<Date> weeks() const;
    [[nodiscard]] Date week() const;
    [[nodiscard]] QList<const TindrelScheduleEvent *> filtered() const;
    [[nodiscard]] std::optional<ManageBacAttendanceOverview> overview() const;

    std::optional<Date> m_selectedWeek;
};
