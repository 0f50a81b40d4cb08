#pragma once

#include <QtQml/qqmlregistration.h>
#include "Desktop/Workspaces/MacTaskFilter.h"
#include "Desktop/Workspaces/MacTaskSearchIndex.h"
#include "Models/TindrelTaskSortOrder.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QPointer>
#include <QtCore/QUuid>

#include "Models/LiveQueryModel.h"
class TindrelTask;

/**
 * The task table's rows: the tasks of a live query (newest first) that pass the page's filters,
 * in the student's list order, ties in query order. Every task of the query is kept in that order
 * and sorted only when the order itself changes, so a keystroke in the search is one pass over it;
 * a changed, added or removed task moves, inserts or removes its own row alone.
 */
class MacTaskTableModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by MacTaskWorkspace")
    Q_PROPERTY(QString source READ sourceValue WRITE setSourceValue NOTIFY filterChanged)
    Q_PROPERTY(QString status READ statusValue WRITE setStatusValue NOTIFY filterChanged)
    Q_PROPERTY(QString selectedSubject READ selectedSubject WRITE setSelectedSubject NOTIFY filterChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY filterChanged)
    Q_PROPERTY(QString sortOrder READ sortOrderValue WRITE setSortOrderValue NOTIFY filterChanged)
    Q_PROPERTY(int count READ count NOTIFY rowsChanged)
    Q_PROPERTY(QStringList subjects READ subjects NOTIFY rowsChanged)
    Q_PROPERTY(bool isSearching READ isSearching NOTIFY filterChanged)

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        TitleRole,
        TypeSymbolRole,
        ResultRole,
        ManageBacCompletedRole,
        SubjectRole,
        PlannedDateRole,
        DeadlineRole,
        PriorityRole,
        PriorityTitleRole,
        IsDeletedRole,
    };

    explicit MacTaskTableModel(QObject *parent = nullptr);

    /** The query over all tasks, newest first; not owned. */
    void setSourceModel(LiveQueryModel *tasks);
    [[nodiscard]] LiveQueryModel *sourceModel() const { return m_source; }

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] const MacTaskFilter &filter() const { return m_filter; }
    void setFilter(const MacTaskFilter &filter);
    [[nodiscard]] QString sourceValue() const { return rawValue(m_filter.source); }
    void setSourceValue(const QString &value);
    [[nodiscard]] QString statusValue() const { return rawValue(m_filter.status); }
    void setStatusValue(const QString &value);
    [[nodiscard]] QString selectedSubject() const { return m_filter.selectedSubject; }
    void setSelectedSubject(const QString &value);
    [[nodiscard]] QString searchText() const { return m_filter.searchText; }
    void setSearchText(const QString &value);
    [[nodiscard]] TindrelTaskSortOrder sortOrder() const { return m_sortOrder; }
    void setSortOrder(TindrelTaskSortOrder order);
    [[nodiscard]] QString sortOrderValue() const { return m_sortOrder.rawValue(); }
    void setSortOrderValue(const QString &value);
    [[nodiscard]] bool isSearching() const { return !m_filter.trimmedSearch().isEmpty(); }

    [[nodiscard]] int count() const { return int(m_rows.size()); }
    [[nodiscard]] QStringList subjects() const;
    /** Every task of the query, in query order. */
    [[nodiscard]] QList<TindrelTask *> allTasks() const;
    [[nodiscard]] const QList<TindrelTask *> &rows() const { return m_rows; }
    [[nodiscard]] TindrelTask *taskAt(int row) const { return m_rows.value(row); }
    /** The row of the task, or -1 when the filters hide it. */
    Q_INVOKABLE int rowOf(const QString &id) const;
    /** The ids of the rows, in display order. */
    [[nodiscard]] QList<QUuid> rowIds() const;
    [[nodiscard]] TindrelTask *taskWithId(const QUuid &id) const;
    /**
     * Shows a task hidden by the filters: every source, no subject, the task's own status. The
     * search text belongs to the window and stays. Returns false when no task has the id.
     */
    Q_INVOKABLE bool reveal(const QString &id);

    /** Sorts and filters every task again now, as the first showing does. */
    void refilter();

Q_SIGNALS:
    void filterChanged();
    void rowsChanged();

private:
    /** Shows the tasks that pass: of every task, or of the rows shown now (a narrowing search). */
    enum class Candidates { all, rows };
    void applyFilter(Candidates candidates);
    void insertTasks(int first, int last);
    void removeTasks(int first, int last);
    void place(TindrelTask *task);
    /** The list order, ties in the query's order: one order for the kept list and the rows. */
    [[nodiscard]] bool before(const TindrelTask *a, const TindrelTask *b) const;
    [[nodiscard]] qsizetype positionIn(const QList<TindrelTask *> &list, const TindrelTask *task) const;
    void sourceChanged();

    QPointer<LiveQueryModel> m_source;
    MacTaskFilter m_filter;
    TindrelTaskSortOrder m_sortOrder;
    /** Every task of the query, in the list order. */
    QList<TindrelTask *> m_ordered;
    /** What the filters read of m_ordered, position for position; made at the first search. */
    MacTaskSearchIndex m_searchIndex;
    QList<TindrelTask *> m_rows;
    /** Moved rows of the query, told again once they arrived. */
    QList<TindrelTask *> m_moving;
    mutable QStringList m_subjects;
    mutable bool m_subjectsStale = true;
};
