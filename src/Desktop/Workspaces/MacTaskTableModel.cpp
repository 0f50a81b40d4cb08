#include "Desktop/Workspaces/MacTaskTableModel.h"

#include "Models/LiveQueryModel.h"
#include "Models/TindrelTask.h"
#include "Models/TindrelTaskOrdering.h"
#include "Theme/TindrelFormat.h"

#include <QtCore/QLocale>
#include <QtCore/QSet>

#include <algorithm>
#include <utility>

namespace {
QString dateText(const std::optional<Date> &date)
{
    if (!date)
        return QStringLiteral("\u2014");
    return QLocale().toString(date->toDateTime().date(), QLocale::ShortFormat);
}
} // namespace

MacTaskTableModel::MacTaskTableModel(QObject *parent) : QAbstractListModel(parent) {}

namespace {
// Past this many rows told at once (a bulk write, a batch) one sort of everything is cheaper.
constexpr int manyTableRows = 64;
} // namespace

void MacTaskTableModel::setSourceModel(LiveQueryModel *tasks)
{
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = tasks;
    if (tasks) {
        connect(tasks, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex &, int first, int last) { insertTasks(first, last); });
        connect(tasks, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                [this](const QModelIndex &, int first, int last) { removeTasks(first, last); });
        connect(tasks, &QAbstractItemModel::rowsAboutToBeMoved, this, [this](const QModelIndex &, int first, int last) {
            for (int row = first; row <= last; ++row)
                m_moving.append(static_cast<TindrelTask *>(m_source->recordAt(row)));
        });
        // A move changes only where the moved tasks stand among their ties.
        connect(tasks, &QAbstractItemModel::rowsMoved, this, [this] {
            for (TindrelTask *task : std::exchange(m_moving, {}))
                place(task);
        });
        connect(tasks, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &top, const QModelIndex &bottom) {
            if (bottom.row() - top.row() >= manyTableRows) {
                refilter();
                return;
            }
            for (int row = top.row(); row <= bottom.row(); ++row)
                place(static_cast<TindrelTask *>(m_source->recordAt(row)));
        });
        connect(tasks, &QAbstractItemModel::modelReset, this, &MacTaskTableModel::refilter);
        connect(tasks, &QAbstractItemModel::layoutChanged, this, &MacTaskTableModel::refilter);
    }
    refilter();
}

int MacTaskTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant MacTaskTableModel::data(const QModelIndex &index, int role) const
{
    const TindrelTask *task = m_rows.value(index.row());
    if (!task || index.parent().isValid())
        return {};
    switch (role) {
    case IdRole:
        return task->id().toString(QUuid::WithoutBraces);
    case Qt::DisplayRole:
    case TitleRole:
        return task->title();
    case TypeSymbolRole:
        return task->type().symbol();
    case ResultRole:
        return task->manageBacAssessmentSummary().value_or(QStringLiteral("\u2014"));
    case ManageBacCompletedRole:
        return task->isManageBacCompleted();
    case SubjectRole:
        return TindrelFormat::subjectDisplayName(task->subject());
    case PlannedDateRole:
        return dateText(task->plannedDate());
    case DeadlineRole:
        return dateText(task->deadline());
    case PriorityRole:
        return task->priority().symbol();
    case PriorityTitleRole:
        return task->priority().title();
    case IsDeletedRole:
        return task->isDeleted();
    default:
        return {};
    }
}

QHash<int, QByteArray> MacTaskTableModel::roleNames() const
{
    return {{IdRole, "taskId"},
            {TitleRole, "title"},
            {TypeSymbolRole, "typeSymbol"},
            {ResultRole, "result"},
            {ManageBacCompletedRole, "manageBacCompleted"},
            {SubjectRole, "subject"},
            {PlannedDateRole, "plannedDate"},
            {DeadlineRole, "deadline"},
            {PriorityRole, "prioritySymbol"},
            {PriorityTitleRole, "priorityTitle"},
            {IsDeletedRole, "isDeleted"}};
}

void MacTaskTableModel::setFilter(const MacTaskFilter &filter)
{
    m_filter = filter;
    Q_EMIT filterChanged();
    applyFilter(Candidates::all);
}

void MacTaskTableModel::setSourceValue(const QString &value)
{
    MacTaskFilter next = m_filter;
    next.source = macTaskSource(value);
    if (next.source != m_filter.source)
        setFilter(next);
}

void MacTaskTableModel::setStatusValue(const QString &value)
{
    MacTaskFilter next = m_filter;
    next.status = macTaskStatus(value);
    if (next.status != m_filter.status)
        setFilter(next);
}

void MacTaskTableModel::setSelectedSubject(const QString &value)
{
    if (value == m_filter.selectedSubject)
        return;
    MacTaskFilter next = m_filter;
    next.selectedSubject = value;
    setFilter(next);
}

void MacTaskTableModel::setSearchText(const QString &value)
{
    if (value == m_filter.searchText)
        return;
    MacTaskFilter next = m_filter;
    next.searchText = value;
    // A longer search finds only among what the shorter one found: typing on looks at the rows alone.
    const QString shorter = m_filter.trimmedSearch();
    const bool narrows = !shorter.isEmpty() && next.trimmedSearch().contains(shorter, Qt::CaseInsensitive);
    m_filter = next;
    Q_EMIT filterChanged();
    applyFilter(narrows ? Candidates::rows : Candidates::all);
}

void MacTaskTableModel::setSortOrder(TindrelTaskSortOrder order)
{
    if (order == m_sortOrder)
        return;
    m_sortOrder = order;
    Q_EMIT filterChanged();
    refilter();
}

void MacTaskTableModel::setSortOrderValue(const QString &value)
{
    setSortOrder(TindrelTaskSortOrder::fromRawValue(value).value_or(TindrelTaskSortOrder::smart));
}

QStringList MacTaskTableModel::subjects() const
{
    // Read on every change of the rows; only a change of the tasks can change it.
    if (m_subjectsStale) {
        m_subjects = MacTaskFilter::subjects(allTasks());
        m_subjectsStale = false;
    }
    return m_subjects;
}

QList<TindrelTask *> MacTaskTableModel::allTasks() const
{
    return m_source ? m_source->records<TindrelTask>() : QList<TindrelTask *>();
}

int MacTaskTableModel::rowOf(const QString &id) const
{
    const QUuid uuid(id);
    for (qsizetype row = 0; row < m_rows.size(); ++row)
        if (m_rows[row]->id() == uuid)
            return int(row);
    return -1;
}

QList<QUuid> MacTaskTableModel::rowIds() const
{
    QList<QUuid> ids;
    ids.reserve(m_rows.size());
    for (const TindrelTask *task : m_rows)
        ids.append(task->id());
    return ids;
}

TindrelTask *MacTaskTableModel::taskWithId(const QUuid &id) const
{
    for (TindrelTask *task : allTasks())
        if (task->id() == id)
            return task;
    return nullptr;
}

bool MacTaskTableModel::reveal(const QString &id)
{
    const TindrelTask *task = taskWithId(QUuid(id));
    if (!task)
        return false;
    if (rowOf(id) >= 0)
        return true;
    MacTaskFilter next = m_filter;
    next.source = MacTaskSource::all;
    next.selectedSubject.clear();
    next.status = MacTaskFilter::statusOf(*task);
    setFilter(next);
    return true;
}

void MacTaskTableModel::refilter()
{
    m_ordered = tindrelSorted(allTasks(), TindrelTaskOrdering::listOrder(m_sortOrder));
    m_searchIndex.clear();
    m_moving.clear();
    m_subjectsStale = true;
    applyFilter(Candidates::all);
}

void MacTaskTableModel::applyFilter(Candidates candidates)
{
    if (!m_searchIndex.isBuilt() && !m_filter.trimmedSearch().isEmpty())
        m_searchIndex.build(m_ordered);
    const QList<TindrelTask *> *among = candidates == Candidates::rows ? &m_rows : nullptr;
    QList<TindrelTask *> next = m_searchIndex.isBuilt() ? m_searchIndex.passing(m_filter, among)
                                                        : m_filter.passing(among ? *among : m_ordered);
    if (next == m_rows) {
        if (!m_rows.isEmpty())
            Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1));
    } else {
        beginResetModel();
        m_rows = std::move(next);
        endResetModel();
    }
    Q_EMIT rowsChanged();
}

bool MacTaskTableModel::before(const TindrelTask *a, const TindrelTask *b) const
{
    const TindrelTaskSortKey left = TindrelTaskSortKey::fromTask(*a);
    const TindrelTaskSortKey right = TindrelTaskSortKey::fromTask(*b);
    if (TindrelTaskOrdering::areInListOrder(left, right, m_sortOrder))
        return true;
    if (TindrelTaskOrdering::areInListOrder(right, left, m_sortOrder))
        return false;
    return m_source && m_source->rowOf(a) < m_source->rowOf(b);
}

qsizetype MacTaskTableModel::positionIn(const QList<TindrelTask *> &list, const TindrelTask *task) const
{
    return std::lower_bound(list.cbegin(), list.cend(), task,
                            [this](const TindrelTask *a, const TindrelTask *b) { return before(a, b); })
        - list.cbegin();
}

void MacTaskTableModel::sourceChanged()
{
    m_subjectsStale = true;
    Q_EMIT rowsChanged();
}

void MacTaskTableModel::insertTasks(int first, int last)
{
    if (last - first >= manyTableRows) {
        refilter();
        return;
    }
    for (int row = first; row <= last; ++row) {
        auto *task = static_cast<TindrelTask *>(m_source->recordAt(row));
        const qsizetype position = positionIn(m_ordered, task);
        m_ordered.insert(position, task);
        m_searchIndex.insert(position, task);
        if (!m_filter.passes(*task))
            continue;
        const int target = int(positionIn(m_rows, task));
        beginInsertRows({}, target, target);
        m_rows.insert(target, task);
        endInsertRows();
    }
    sourceChanged();
}

void MacTaskTableModel::removeTasks(int first, int last)
{
    // Told before the query lets them go: no row may outlive its record.
    QSet<const TindrelTask *> leaving;
    for (int row = first; row <= last; ++row)
        leaving.insert(static_cast<const TindrelTask *>(m_source->recordAt(row)));
    m_ordered.removeIf([&leaving](const TindrelTask *task) { return leaving.contains(task); });
    m_searchIndex.removeTasks(leaving);
    m_moving.removeIf([&leaving](const TindrelTask *task) { return leaving.contains(task); });
    if (last - first >= manyTableRows) {
        beginResetModel();
        m_rows.removeIf([&leaving](const TindrelTask *task) { return leaving.contains(task); });
        endResetModel();
    } else {
        for (int row = int(m_rows.size()) - 1; row >= 0; --row) {
            if (!leaving.contains(m_rows.at(row)))
                continue;
            beginRemoveRows({}, row, row);
            m_rows.remove(row);
            endRemoveRows();
        }
    }
    sourceChanged();
}

void MacTaskTableModel::place(TindrelTask *task)
{
    // The changed task alone may stand out of order: every other one keeps its place.
    const auto inPlace = [this, task](const QList<TindrelTask *> &list, qsizetype at) {
        return (at == 0 || !before(task, list.at(at - 1))) && (at == list.size() - 1 || !before(list.at(at + 1), task));
    };
    const qsizetype kept = m_ordered.indexOf(task);
    if (kept < 0 || !inPlace(m_ordered, kept)) {
        if (kept >= 0) {
            m_ordered.remove(kept);
            m_searchIndex.remove(kept);
        }
        const qsizetype position = positionIn(m_ordered, task);
        m_ordered.insert(position, task);
        m_searchIndex.insert(position, task);
    } else {
        m_searchIndex.refresh(kept);
    }

    const int row = int(m_rows.indexOf(task));
    if (!m_filter.passes(*task)) {
        if (row >= 0) {
            beginRemoveRows({}, row, row);
            m_rows.remove(row);
            endRemoveRows();
        }
    } else if (row < 0) {
        const int target = int(positionIn(m_rows, task));
        beginInsertRows({}, target, target);
        m_rows.insert(target, task);
        endInsertRows();
    } else if (inPlace(m_rows, row)) {
        Q_EMIT dataChanged(index(row), index(row));
    } else {
        m_rows.remove(row);
        const int target = int(positionIn(m_rows, task));
        m_rows.insert(row, task);
        beginMoveRows({}, row, row, {}, target > row ? target + 1 : target);
        m_rows.move(row, target);
        endMoveRows();
        Q_EMIT dataChanged(index(target), index(target));
    }
    sourceChanged();
}

#include "moc_MacTaskTableModel.cpp"
