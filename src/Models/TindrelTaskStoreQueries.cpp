#include "Models/TindrelTaskStoreQueries.h"

#include "Models/ExternalTaskSource.h"
#include "Models/SqliteStatement.h"
#include "Models/StoredColumns.h"
#include "Models/TindrelTask.h"

#include <sqlite3.h>

#include <QtCore/QByteArrayList>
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

ModelContext::StoreFilter TindrelTaskStoreQueries::openTasks()
{
    return {open(), {}};
}

ModelContext::StoreFilter TindrelTaskStoreQueries::fromTheSchool()
{
    return {column("externalSourceRawValue") + "=?", {ExternalTaskSource(ExternalTaskSource::manageBac).rawValue()}};
}

ModelContext::StoreFilter TindrelTaskStoreQueries::pinnedOpen()
{
    return {flag("isPinned", false) + " AND " + open(), {}};
}

StoreResult<bool> TindrelTaskStoreQueries::hasLiveTasks()
{
    bool found = false;
    const StoreResult<void> walked = m_context.walkRows("SELECT 1 FROM " + table() + " WHERE " + live() + " LIMIT 1", {},
                                                        [&found](sqlite3_stmt *) { found = true; });
    if (!walked)
        return Failure{walked.error()};
    return found;
}

namespace {

/**
 * The home's order of open tasks, after whether they track progress: pinned first, then
 * importance, then a switched-on deadline (the earliest; one without a date after every dated
 * one), then the oldest created. The query and its index name the same expressions, so SQLite
 * reads the first rows of the order from the index instead of sorting every open task.
 */
QByteArrayList homeOrderKeys()
{
    const QByteArray hasDeadline = flag("hasDeadline", false);
    return {flag("isPinned", false) + " DESC", "COALESCE(" + column("importance") + ",0) DESC", hasDeadline + " DESC",
            "CASE WHEN " + hasDeadline + " THEN COALESCE(" + column("deadline") + ",63113904000.0) ELSE 0 END",
            created()};
}

} // namespace

QByteArrayList TindrelTaskStoreQueries::readIndexes()
{
    const auto index = [](const char *name, const QByteArray &columns, const QByteArray &where = {}) {
        return "CREATE INDEX IF NOT EXISTS " + sqlName(TindrelTask::entityDescriptor().table + '_' + name) + " ON " + table()
            + " (" + columns + ')' + (where.isEmpty() ? QByteArray() : " WHERE " + where);
    };
    // The partial ones hold only the rows their query's condition (the same terms) can match.
    return {index("ZOPENINHOMEORDER", flag("tracksProgress", true) + ',' + homeOrderKeys().join(','), open()),
            index("ZPINNEDOPEN", flag("isPinned", false), pinnedOpen().condition),
            // The tasks placed around a day: by deadline or by planned date.
            index("ZDEADLINE", column("deadline")), index("ZPLANNEDDATE", column("plannedDate"))};
}

StoreResult<QList<TindrelTask *>> TindrelTaskStoreQueries::firstOpenInDashboardOrder(bool tracksProgress, int count)
{
    // Equal tasks in the home list's own order: the order rows were stored in.
    const QByteArray tail = "WHERE " + open() + " AND " + flag("tracksProgress", true) + "=?1 ORDER BY "
        + homeOrderKeys().join(',') + ",Z_PK LIMIT ?2";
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

/**
 * The few distinct texts of a column (subjects, types) over thousands of rows: each row gets the
 * number of its text, and each text is made a QString once.
 */
class ColumnTexts
{
public:
    qsizetype index(sqlite3_stmt *statement, int column)
    {
        const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
        const int size = sqlite3_column_bytes(statement, column);
        const std::string_view view(bytes ? bytes : "", size_t(bytes ? size : 0));
        for (qsizetype i = 0; i < qsizetype(m_keys.size()); ++i)
            if (m_keys[size_t(i)] == view)
                return i;
        m_keys.emplace_back(view);
        m_texts.append(QString::fromUtf8(view.data(), qsizetype(view.size())));
        return m_texts.size() - 1;
    }
    [[nodiscard]] const QList<QString> &texts() const { return m_texts; }

private:
    std::vector<std::string> m_keys;
    QList<QString> m_texts;
};

} // namespace

StoreResult<TindrelTaskStoreQueries::Figures> TindrelTaskStoreQueries::figures(Date weekStart, Date weekEnd, Date today)
{
    // Each count is a flag of the row, summed here. The rows come in the table's own order, which
    // needs no sort of the whole table; only the tracked ones are put in the home's order after.
    const QByteArray completed = flag("isCompleted", false);
    const QByteArray completedDate = column("completedDate");
    const QByteArray inWeek = "(COALESCE(" + column("deadline") + ',' + created() + ") BETWEEN ?1 AND ?2)";
    const QByteArray completedInWeek = '(' + completedDate + " BETWEEN ?1 AND ?2)";
    // Subtasks and milestones are the task's to count: only those tasks are built, afterwards.
    const QByteArray needsTask = "(NOT " + completed + " AND (" + flag("usesSubtasksForProgress", false) + " OR COALESCE("
        + column("progressKindRawValue") + ",'')='stage'))";
    // The columns, in the order the walk reads them.
    enum : int { key, subject, type, isCompleted, fraction, needsItsTask, tracks, completedDateInWeek, createdDate,
                 inWeekTotal, inWeekCompleted, isOverdue };
    const QByteArrayList columns{
        "Z_PK",
        "COALESCE(" + column("subject") + ",'')",
        "COALESCE(" + column("typeRawValue") + ",'')",
        completed,
        "COALESCE(" + column("percentageProgress") + ",0)",
        needsTask,
        flag("tracksProgress", true),
        completedInWeek,
        created(),
        '(' + inWeek + " OR " + completedInWeek + ')',
        '(' + completed + " AND CASE WHEN " + completedDate + " IS NOT NULL THEN " + completedInWeek + " ELSE " + inWeek
            + " END)",
        "(NOT " + completed + " AND " + flag("hasDeadline", false) + " AND " + column("deadline") + " < ?3)",
    };
    const QByteArray sql = "SELECT " + columns.join(',') + " FROM " + table() + " WHERE " + live();
    struct Tracked
    {
        double created;
        qint64 key;
        qsizetype subject;
        qsizetype type;
        double fraction;
        bool needsTask;
    };
    Figures figures;
    Counts &counts = figures.counts;
    std::vector<qint64> activeBySubject;
    std::vector<Tracked> tracked;
    ColumnTexts subjects;
    ColumnTexts types;
    const StoreResult<void> walked = m_context.walkRows(
        sql,
        {weekStart.secondsSinceReference(), weekEnd.secondsSinceReference(), today.secondsSinceReference()},
        [&](sqlite3_stmt *row) {
            counts.hasLiveTasks = true;
            counts.weekTotal += sqlite3_column_int64(row, inWeekTotal) != 0;
            counts.weekCompleted += sqlite3_column_int64(row, inWeekCompleted) != 0;
            counts.overdue += sqlite3_column_int64(row, isOverdue) != 0;
            const qsizetype subjectIndex = subjects.index(row, subject);
            if (size_t(subjectIndex) == activeBySubject.size())
                activeBySubject.push_back(0);
            const bool done = sqlite3_column_int64(row, isCompleted) != 0;
            if (!done || sqlite3_column_int64(row, completedDateInWeek) != 0)
                ++activeBySubject[size_t(subjectIndex)];
            if (sqlite3_column_int64(row, tracks) == 0)
                return;
            tracked.push_back({sqlite3_column_double(row, createdDate), sqlite3_column_int64(row, key), subjectIndex,
                               types.index(row, type),
                               done ? 1.0 : std::clamp(sqlite3_column_double(row, fraction), 0.0, 1.0),
                               sqlite3_column_int64(row, needsItsTask) != 0});
        });
    if (!walked)
        return Failure{walked.error()};
    Subjects &result = figures.subjects;
    for (size_t i = 0; i < activeBySubject.size(); ++i)
        if (activeBySubject[i] > 0)
            result.activeCounts.insert(subjects.texts().at(qsizetype(i)), activeBySubject[i]);
    // Newest created first, then the order rows were stored in: the home's live query's order.
    std::sort(tracked.begin(), tracked.end(), [](const Tracked &a, const Tracked &b) {
        return a.created != b.created ? b.created < a.created : a.key < b.key;
    });
    QList<TaskType> typeOf;
    for (const QString &text : types.texts())
        typeOf.append(TindrelTask::typeOf(text));
    QList<qint64> needingTasks;
    QList<qsizetype> needingRows;
    result.tracked.reserve(qsizetype(tracked.size()));
    for (const Tracked &task : tracked) {
        if (task.needsTask) {
            needingTasks.append(task.key);
            needingRows.append(result.tracked.size());
        }
        result.tracked.append(Progress{subjects.texts().at(task.subject), typeOf.at(task.type), task.fraction});
    }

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
    return figures;
}
