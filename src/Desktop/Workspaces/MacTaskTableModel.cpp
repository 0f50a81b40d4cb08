#include "Desktop/Workspaces/MacTaskTableModel.h"

#include "Models/LiveQueryModel.h"
#include "Models/TindrelTask.h"
#include "Theme/TindrelFormat.h"

#include <QtCore/QLocale>

namespace {
QString dateText(const std::optional<Date> &date)
{
    if (!date)
        return QStringLiteral("\u2014");
    return QLocale().toString(date->toDateTime().date(), QLocale::ShortFormat);
}
} // namespace

MacTaskTableModel::MacTaskTableModel(QObject *parent) : QAbstractListModel(parent) {}

void MacTaskTableModel::setSourceModel(LiveQueryModel *tasks)
{
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = tasks;
    if (tasks) {
        const auto again = [this] { refilter(); };
        connect(tasks, &QAbstractItemModel::rowsInserted, this, again);
        connect(tasks, &QAbstractItemModel::rowsRemoved, this, again);
        connect(tasks, &QAbstractItemModel::rowsMoved, this, again);
        connect(tasks, &QAbstractItemModel::modelReset, this, again);
        connect(tasks, &QAbstractItemModel::dataChanged, this, again);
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
    refilter();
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
    setFilter(next);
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
    return MacTaskFilter::subjects(allTasks());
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
    QList<TindrelTask *> next = m_filter.apply(allTasks(), m_sortOrder);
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
