#include "Models/TindrelTaskStoreQueries.h"

#include "Models/SqliteStatement.h"
#include "Models/StoredColumns.h"
#include "Models/TindrelTask.h"

#include <sqlite3.h>

#include <QtCore/QHash>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

QByteArray column(const char *field)
{
    return StoredColumns::column(TindrelTask::entityDescriptor(), field);
}

QByteArray flag(const char *field, bool byDefault)
{
    return StoredColumns::flag(TindrelTask::entityDescriptor(), field, byDefault);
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

} // namespace

bool TindrelTaskStoreQueries::answers(const ModelContext &context)
{
    return !context.isFullyLoaded(TindrelTask::entityDescriptor()) && !context.hasChanges();
}

ModelContext::StoreFilter TindrelTaskStoreQueries::pinnedOpen()
{
    return {flag("isPinned", false) + " AND " + open(), {}};
}

StoreResult<TindrelTaskStoreQueries::Counts> TindrelTaskStoreQueries::counts(Date weekStart, Date weekEnd, Date today)
{
    // One pass: each count is a sum over the live rows.
    const QByteArray completed = flag("isCompleted", false);
    const QByteArray completedDate = column("completedDate");
    const QByteArray inWeek = "(COALESCE(" + column("deadline") + ',' + created() + ") BETWEEN ?1 AND ?2)";
    const QByteArray completedInWeek = '(' + completedDate + " BETWEEN ?1 AND ?2)";
    const QByteArray sql = "SELECT COUNT(*),COALESCE(SUM(" + inWeek + " OR " + completedInWeek + "),0),COALESCE(SUM("
        + completed + " AND CASE WHEN " + completedDate + " IS NOT NULL THEN " + completedInWeek + " ELSE " + inWeek
        + " END),0),COALESCE(SUM(NOT " + completed + " AND " + flag("hasDeadline", false) + " AND " + column("deadline")
        + " < ?3),0) FROM " + table() + " WHERE " + live();
    const StoreResult<QList<QVariantList>> rows = m_context.readRows(
        sql, {weekStart.secondsSinceReference(), weekEnd.secondsSinceReference(), today.secondsSinceReference()});
    if (!rows)
        return Failure{rows.error()};
    Counts counts;
    if (!rows->isEmpty()) {
        const QVariantList &row = rows->first();
        counts.hasLiveTasks = row.value(0).toLongLong() > 0;
        counts.weekTotal = row.value(1).toLongLong();
        counts.weekCompleted = row.value(2).toLongLong();
        counts.overdue = row.value(3).toLongLong();
    }
    return counts;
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

namespace {

/** The few distinct texts of a column (subjects, types), each made a QString once. */
class ColumnTexts
{
public:
    QString text(sqlite3_stmt *statement, int column)
    {
        const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
        const int size = sqlite3_column_bytes(statement, column);
        const std::string_view view(bytes ? bytes : "", size_t(bytes ? size : 0));
        for (const auto &[key, text] : m_texts)
            if (key == view)
                return text;
        m_texts.emplace_back(std::string(view), QString::fromUtf8(view.data(), qsizetype(view.size())));
        return m_texts.back().second;
    }

private:
    std::vector<std::pair<std::string, QString>> m_texts;
};

} // namespace

StoreResult<TindrelTaskStoreQueries::Subjects> TindrelTaskStoreQueries::subjects(Date weekStart, Date weekEnd)
{
    // Subtasks and milestones are the task's to count: only those tasks are built, afterwards.
    const QByteArray completed = flag("isCompleted", false);
    const QByteArray needsTask = "(NOT " + completed + " AND (" + flag("usesSubtasksForProgress", false) + " OR COALESCE("
        + column("progressKindRawValue") + ",'')='stage'))";
    const QByteArray sql = "SELECT Z_PK,COALESCE(" + column("subject") + ",''),COALESCE(" + column("typeRawValue")
        + ",'')," + completed + ",COALESCE(" + column("percentageProgress") + ",0)," + needsTask + ','
        + flag("tracksProgress", true) + ",(" + column("completedDate") + " BETWEEN ?1 AND ?2) FROM " + table()
        + " WHERE " + live() + feedOrder();
    Subjects result;
    QHash<QString, qint64> active;
    QList<qint64> needingTasks;
    QList<qsizetype> needingRows;
    ColumnTexts subjects;
    ColumnTexts types;
    const StoreResult<void> walked = m_context.walkRows(
        sql, {weekStart.secondsSinceReference(), weekEnd.secondsSinceReference()}, [&](sqlite3_stmt *row) {
            const QString subject = subjects.text(row, 1);
            const bool isCompleted = sqlite3_column_int64(row, 3) != 0;
            if (!isCompleted || sqlite3_column_int64(row, 7) != 0)
                ++active[subject];
            if (sqlite3_column_int64(row, 6) == 0)
                return;
            Progress progress{subject, TindrelTask::typeOf(types.text(row, 2)),
                              isCompleted ? 1.0 : std::clamp(sqlite3_column_double(row, 4), 0.0, 1.0)};
            if (sqlite3_column_int64(row, 5) != 0) {
                needingTasks.append(sqlite3_column_int64(row, 0));
                needingRows.append(result.tracked.size());
            }
            result.tracked.append(std::move(progress));
        });
    if (!walked)
        return Failure{walked.error()};
    result.activeCounts = std::move(active);

    // The tasks that count their own progress, a bounded number of keys per read.
    constexpr qsizetype keysPerRead = 500;
    for (qsizetype first = 0; first < needingTasks.size(); first += keysPerRead) {
        const qsizetype count = std::min(keysPerRead, needingTasks.size() - first);
        QVariantList keys;
        for (qsizetype i = 0; i < count; ++i)
            keys.append(needingTasks.at(first + i));
        QByteArray placeholders = QByteArray("?,").repeated(count);
        placeholders.chop(1);
        const auto records = m_context.fetchStored(TindrelTask::entityDescriptor(), "WHERE Z_PK IN (" + placeholders + ')', keys);
        if (!records)
            return Failure{records.error()};
        QHash<qint64, const TindrelTask *> byKey;
        for (PersistentModel *record : *records)
            byKey.insert(record->primaryKey(), static_cast<const TindrelTask *>(record));
        for (qsizetype i = 0; i < count; ++i) {
            const TindrelTask *task = byKey.value(needingTasks.at(first + i));
            result.tracked[needingRows.at(first + i)].fraction = task ? task->progressFraction() : 0.0;
        }
    }
    return result;
}
