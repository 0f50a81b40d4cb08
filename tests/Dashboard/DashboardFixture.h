#pragma once

#include "Models/TindrelTask.h"
#include "Platform/Calendar.h"

#include <QtCore/QTimeZone>

#include <memory>
#include <vector>

/** Tasks made in memory on a pinned calendar: Berlin, with the given locale's first weekday. */
struct DashboardFixture
{
    Calendar calendar;
    /** Wednesday 16 December 2026, 10:00 in Berlin. */
    Date now;
    std::vector<std::unique_ptr<TindrelTask>> owned;

    explicit DashboardFixture(const QLocale &locale = QLocale(QLocale::English, QLocale::UnitedKingdom))
        : calendar(QTimeZone("Europe/Berlin"), locale), now(at(2026, 12, 16, 10))
    {
    }

    [[nodiscard]] Date at(int year, int month, int day, int hour = 0, int minute = 0) const
    {
        DateComponents c;
        c.year = year;
        c.month = month;
        c.day = day;
        c.hour = hour;
        c.minute = minute;
        c.second = 0;
        return *calendar.date(c);
    }
    /** `days` calendar days from today at the given hour. */
    [[nodiscard]] Date day(int days, int hour = 12) const
    {
        return calendar.adding(Calendar::Unit::Hour, hour,
                               calendar.adding(Calendar::Unit::Day, days, calendar.startOfDay(now)));
    }

    TindrelTask *task(const QString &title, std::optional<Date> deadline = {}, bool tracksProgress = false,
                      const QString &subject = QStringLiteral("Physics"))
    {
        owned.push_back(std::make_unique<TindrelTask>(QUuid::createUuid(), title, subject, TaskType::assignment,
                                                      deadline, deadline.has_value(), tracksProgress,
                                                      ProgressState::percentage(0), QString(),
                                                      Date(double(owned.size())), false, std::nullopt, 1,
                                                      std::nullopt));
        return owned.back().get();
    }

    [[nodiscard]] QList<TindrelTask *> all() const
    {
        QList<TindrelTask *> list;
        for (const auto &t : owned)
            list.append(t.get());
        return list;
    }
};

inline QStringList titles(const QList<TindrelTask *> &tasks)
{
    QStringList list;
    for (const TindrelTask *t : tasks)
        list.append(t->title());
    return list;
}
