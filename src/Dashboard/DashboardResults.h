#pragma once

#include "Platform/Date.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

class TindrelTask;

/**
 * The school results of the home dashboard: the live tasks imported from the school site that
 * carry a result, newest result first, their subjects, and the share of one chosen subject.
 */
struct DashboardResults
{
    /** How many rows the collapsed list shows. */
    static constexpr qsizetype collapsedRowCount = 3;

    QList<TindrelTask *> results;
    /** Each subject once, in plain text order (canonical composition, then code point). */
    QStringList subjects;

    /** `tasks` in the dashboard's order; equal result dates keep that order. */
    [[nodiscard]] static DashboardResults build(const QList<TindrelTask *> &tasks);
    /** The deadline when one is stored, whatever its switch says, else the creation date. */
    [[nodiscard]] static Date resultDate(const TindrelTask &task);

    /** The results of exactly that subject; all of them for "". */
    [[nodiscard]] QList<TindrelTask *> filtered(const QString &subject) const;
    /** The rows the list shows: all of them, or the first three. */
    [[nodiscard]] static QList<TindrelTask *> visible(const QList<TindrelTask *> &filtered, bool showsAll);
    /** The "View All" / "Show Less" button appears from four results on. */
    [[nodiscard]] static bool showsToggle(const QList<TindrelTask *> &filtered)
    {
        return filtered.size() > collapsedRowCount;
    }
};
