#include "Models/TindrelTaskStoreQueries.h"

#include "Models/SqliteStatement.h"
#include "Models/TindrelTask.h"

#include <QtCore/QHash>

#include <algorithm>

namespace {

/** The quoted column of a task field. */
QByteArray column(const char *field)
{
    for (const FieldDescriptor &descriptor : TindrelTask::entityDescriptor().fields)
        if (qstrcmp(descriptor.name, field) == 0)
            return sqlName(descriptor.column);
    qFatal("no task field %s", field);
}

/** A stored flag as the record reads it: a NULL keeps the field's default. */
QByteArray flag(const char *field, bool byDefault)
{
    return "(COALESCE(" + column(field) + ',' + (byDefault ? "1" : "0") + ")<>0)";
}

QByteArray table()
{
    return sqlName(TindrelTask::entityDescriptor().table);
}

QByteArray live()
{
    return column("archivedDate") + " IS NULL AND " + column("deletedDate") + " IS NULL";
}

QByteArray open()
{
    return live() + " AND NOT " + flag("isCompleted", false);
}

QByteArray created()
{
    return "COALESCE(" + column("createdDate") + ",0)";
}

/** The order of the home's live query: newest created first, then the order rows were stored in. */
QByteArray feedOrder()
{
    return " ORDER BY " + created() + " DESC,Z_PK";
}

QList<TindrelTask *> tasks(const QList<PersistentModel *> &records)
{
    QList<TindrelTask *> list;
    list.reserve(records.size());
    for (PersistentModel *record : records)
        list.append(static_cast<TindrelTask *>(record));
    return list;
}

StoreResult<qint64> single(ModelContext &context, const QByteArray &sql, const QVariantList &values)
{
    const StoreResult<QList<QVariantList>> rows = context.readRows(sql, values);
    if (!rows)
        return Failure{rows.error()};
    return rows->isEmpty() || rows->first().isEmpty() ? 0 : rows->first().first().toLongLong();
}

} // namespace

bool TindrelTaskStoreQueries::answers(const ModelContext &context)
{
    return !context.isFullyLoaded(TindrelTask::entityDescriptor()) && !context.hasChanges();
}

ModelContext::StoreFilter TindrelTaskStoreQueries::pinnedOpen()
{
    return {flag("isPinned", false) + " AND " + open(), {}};
}

StoreResult<bool> TindrelTaskStoreQueries::hasLiveTasks()
{
    const StoreResult<qint64> found =
        single(m_context, "SELECT EXISTS(SELECT 1 FROM " + table() + " WHERE " + live() + ')', {});
    if (!found)
        return Failure{found.error()};
    return *found != 0;
}

StoreResult<TindrelTaskStoreQueries::WeekCounts> TindrelTaskStoreQueries::weekCounts(Date start, Date end)
{
    const QByteArray completedDate = column("completedDate");
    const QByteArray inWeek = "(COALESCE(" + column("deadline") + ',' + created() + ") BETWEEN ?1 AND ?2)";
    const QByteArray completedInWeek = '(' + completedDate + " BETWEEN ?1 AND ?2)";
    const QByteArray sql = "SELECT COALESCE(SUM(" + inWeek + " OR " + completedInWeek + "),0),COALESCE(SUM("
        + flag("isCompleted", false) + " AND CASE WHEN " + completedDate + " IS NOT NULL THEN " + completedInWeek
        + " ELSE " + inWeek + " END),0) FROM " + table() + " WHERE " + live();
    const StoreResult<QList<QVariantList>> rows =
        m_context.readRows(sql, {start.secondsSinceReference(), end.secondsSinceReference()});
    if (!rows)
        return Failure{rows.error()};
    WeekCounts counts;
    if (!rows->isEmpty()) {
        counts.total = rows->first().value(0).toLongLong();
        counts.completed = rows->first().value(1).toLongLong();
    }
    return counts;
}

StoreResult<QList<std::pair<QString, qint64>>> TindrelTaskStoreQueries::activeSubjectCounts(Date start, Date end)
{
    const QByteArray sql = "SELECT COALESCE(" + column("subject") + ",''),COUNT(*) FROM " + table() + " WHERE "
        + live() + " AND (NOT " + flag("isCompleted", false) + " OR " + column("completedDate")
        + " BETWEEN ?1 AND ?2) GROUP BY 1";
    const StoreResult<QList<QVariantList>> rows =
        m_context.readRows(sql, {start.secondsSinceReference(), end.secondsSinceReference()});
    if (!rows)
        return Failure{rows.error()};
    QList<std::pair<QString, qint64>> counts;
    for (const QVariantList &row : *rows)
        counts.append({row.value(0).toString(), row.value(1).toLongLong()});
    return counts;
}

StoreResult<qint64> TindrelTaskStoreQueries::overdueCount(Date today)
{
    return single(m_context,
                  "SELECT COUNT(*) FROM " + table() + " WHERE " + open() + " AND " + flag("hasDeadline", false)
                      + " AND " + column("deadline") + " < ?1",
                  {today.secondsSinceReference()});
}

StoreResult<QList<TindrelTask *>> TindrelTaskStoreQueries::firstOpenInDashboardOrder(bool tracksProgress, int count)
{
    // Pinned first, then importance, then a switched-on deadline (the earliest; one without a date
    // after every dated one), then the oldest created; equal tasks in the home list's own order.
    const QByteArray hasDeadline = flag("hasDeadline", false);
    const QByteArray tail = "WHERE " + open() + " AND " + flag("tracksProgress", true) + "=?1 ORDER BY "
        + flag("isPinned", false) + " DESC,COALESCE(" + column("importance") + ",0) DESC," + hasDeadline
        + " DESC,CASE WHEN " + hasDeadline + " THEN COALESCE(" + column("deadline")
        + ",63113904000.0) ELSE 0 END," + created() + ",Z_PK LIMIT ?2";
    const auto records = m_context.fetchStored(TindrelTask::entityDescriptor(), tail, {tracksProgress ? 1 : 0, count});
    if (!records)
        return Failure{records.error()};
    return tasks(*records);
}

StoreResult<QList<TindrelTask *>> TindrelTaskStoreQueries::openPlacedBetween(Date from, Date to)
{
    const QByteArray tail = "WHERE " + open() + " AND ((" + column("deadline") + " >= ?1 AND " + column("deadline")
        + " < ?2) OR (" + column("plannedDate") + " >= ?1 AND " + column("plannedDate") + " < ?2))" + feedOrder();
    const auto records = m_context.fetchStored(TindrelTask::entityDescriptor(), tail,
                                               {from.secondsSinceReference(), to.secondsSinceReference()});
    if (!records)
        return Failure{records.error()};
    return tasks(*records);
}

StoreResult<QList<TindrelTaskStoreQueries::Progress>> TindrelTaskStoreQueries::trackedProgress()
{
    // Subtasks and milestones are the task's to count: only those tasks are built.
    const QByteArray needsTask = "(NOT " + flag("isCompleted", false) + " AND (" + flag("usesSubtasksForProgress", false)
        + " OR COALESCE(" + column("progressKindRawValue") + ",'')='stage'))";
    const QByteArray tracked = live() + " AND " + flag("tracksProgress", true);
    const auto built = m_context.fetchStored(TindrelTask::entityDescriptor(), "WHERE " + tracked + " AND " + needsTask);
    if (!built)
        return Failure{built.error()};
    QHash<qint64, const TindrelTask *> byKey;
    for (PersistentModel *record : *built)
        byKey.insert(record->primaryKey(), static_cast<const TindrelTask *>(record));

    const QByteArray sql = "SELECT Z_PK,COALESCE(" + column("subject") + ",''),COALESCE(" + column("typeRawValue")
        + ",'')," + flag("isCompleted", false) + ",COALESCE(" + column("percentageProgress") + ",0)," + needsTask
        + " FROM " + table() + " WHERE " + tracked + feedOrder();
    const StoreResult<QList<QVariantList>> rows = m_context.readRows(sql);
    if (!rows)
        return Failure{rows.error()};
    QList<Progress> list;
    list.reserve(rows->size());
    for (const QVariantList &row : *rows) {
        Progress progress{row.value(1).toString(), TindrelTask::typeOf(row.value(2).toString()), 0};
        if (row.value(5).toLongLong() != 0) {
            const TindrelTask *task = byKey.value(row.value(0).toLongLong());
            progress.fraction = task ? task->progressFraction() : 0.0;
        } else {
            progress.fraction = row.value(3).toLongLong() != 0 ? 1.0 : std::clamp(row.value(4).toDouble(), 0.0, 1.0);
        }
        list.append(std::move(progress));
    }
    return list;
}
