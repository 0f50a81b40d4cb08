#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QStringList>
#include <QtCore/QUuid>

#include "Desktop/Workspaces/MacTaskTableModel.h"

/**
 * The task table's extended selection, kept as task ids so that it outlives a re-sort. A plain
 * click selects one row, Ctrl toggles a row, Shift selects from the anchor to the row in display
 * order; the arrows move the current row and extend with Shift. Ids of rows that a filter hides
 * stay selected until `visibleIds()` is asked for, which is what a change of tasks acts on.
 */
class MacTaskSelection : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by MacTaskWorkspace")
    Q_PROPERTY(QStringList selectedIds READ selectedIdList NOTIFY selectionChanged)
    Q_PROPERTY(int count READ count NOTIFY selectionChanged)
    Q_PROPERTY(QString activeTaskID READ activeTaskID NOTIFY selectionChanged)
    Q_PROPERTY(int currentRow READ currentRow NOTIFY selectionChanged)

public:
    explicit MacTaskSelection(QObject *parent = nullptr);

    void setTable(MacTaskTableModel *table);

    [[nodiscard]] const QSet<QUuid> &selected() const { return m_selected; }
    [[nodiscard]] QStringList selectedIdList() const;
    [[nodiscard]] int count() const { return int(m_selected.size()); }
    /** The one selected task, empty with none or several: what the window shows as active. */
    [[nodiscard]] QString activeTaskID() const;
    [[nodiscard]] int currentRow() const;
    Q_INVOKABLE bool isSelected(const QString &id) const { return m_selected.contains(QUuid(id)); }

    /** A click on a row; `modifiers` are Qt::KeyboardModifiers. */
    Q_INVOKABLE void click(int row, int modifiers);
    /** Up or down by `delta` rows from the current one, extending from the anchor with `extend`. */
    Q_INVOKABLE void move(int delta, bool extend);
    Q_INVOKABLE void selectAll();
    Q_INVOKABLE void clear();
    /** Exactly this id, shown or not (a task chosen elsewhere). */
    Q_INVOKABLE void selectOnly(const QString &id);

    /** The selected ids that are rows of the table now, in display order. */
    [[nodiscard]] QList<QUuid> visibleIds() const;

Q_SIGNALS:
    void selectionChanged();

private:
    void set(QSet<QUuid> next, QUuid current);
    void selectRange(int from, int to);

    QPointer<MacTaskTableModel> m_table;
    QSet<QUuid> m_selected;
    QUuid m_anchor;
    QUuid m_current;
};
