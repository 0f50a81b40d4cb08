#include "Desktop/Workspaces/MacTaskSelection.h"

#include "Desktop/Workspaces/MacTaskTableModel.h"

#include <algorithm>

MacTaskSelection::MacTaskSelection(QObject *parent) : QObject(parent) {}

void MacTaskSelection::setTable(MacTaskTableModel *table)
{
    m_table = table;
    if (table)
        connect(table, &MacTaskTableModel::rowsChanged, this, &MacTaskSelection::selectionChanged);
}

QStringList MacTaskSelection::selectedIdList() const
{
    QStringList ids;
    for (const QUuid &id : m_selected)
        ids.append(id.toString(QUuid::WithoutBraces));
    ids.sort();
    return ids;
}

QString MacTaskSelection::activeTaskID() const
{
    return m_selected.size() == 1 ? m_selected.begin()->toString(QUuid::WithoutBraces) : QString();
}

int MacTaskSelection::currentRow() const
{
    return m_table && !m_current.isNull() ? m_table->rowOf(m_current.toString()) : -1;
}

void MacTaskSelection::set(QSet<QUuid> next, QUuid current)
{
    const bool changed = next != m_selected || current != m_current;
    m_selected = std::move(next);
    m_current = current;
    if (changed)
        Q_EMIT selectionChanged();
}

void MacTaskSelection::selectRange(int from, int to)
{
    const QList<QUuid> ids = m_table->rowIds();
    QSet<QUuid> next;
    for (int row = std::min(from, to); row <= std::max(from, to); ++row)
        next.insert(ids[row]);
    set(std::move(next), ids[to]);
}

void MacTaskSelection::click(int row, int modifiers)
{
    if (!m_table || row < 0 || row >= m_table->count())
        return;
    const QUuid id = m_table->rowIds()[row];
    if (modifiers & Qt::ShiftModifier) {
        const int anchorRow = m_anchor.isNull() ? -1 : m_table->rowOf(m_anchor.toString());
        if (anchorRow >= 0) {
            selectRange(anchorRow, row);
            return;
        }
    }
    m_anchor = id;
    if (modifiers & Qt::ControlModifier) {
        QSet<QUuid> next = m_selected;
        if (!next.remove(id))
            next.insert(id);
        set(std::move(next), id);
        return;
    }
    set({id}, id);
}

void MacTaskSelection::move(int delta, bool extend)
{
    if (!m_table || m_table->count() == 0)
        return;
    const int from = currentRow();
    const int to = std::clamp(from < 0 ? (delta > 0 ? 0 : m_table->count() - 1) : from + delta, 0, m_table->count() - 1);
    if (extend) {
        int anchorRow = m_anchor.isNull() ? -1 : m_table->rowOf(m_anchor.toString());
        if (anchorRow < 0) {
            anchorRow = from < 0 ? to : from;
            m_anchor = m_table->rowIds()[anchorRow];
        }
        selectRange(anchorRow, to);
        return;
    }
    const QUuid id = m_table->rowIds()[to];
    m_anchor = id;
    set({id}, id);
}

void MacTaskSelection::selectAll()
{
    if (!m_table)
        return;
    const QList<QUuid> ids = m_table->rowIds();
    set(QSet<QUuid>(ids.begin(), ids.end()), m_current);
}

void MacTaskSelection::clear()
{
    m_anchor = {};
    set({}, {});
}

void MacTaskSelection::selectOnly(const QString &id)
{
    const QUuid uuid(id);
    if (uuid.isNull()) {
        clear();
        return;
    }
    m_anchor = uuid;
    set({uuid}, uuid);
}

QList<QUuid> MacTaskSelection::visibleIds() const
{
    QList<QUuid> ids;
    if (!m_table)
        return ids;
    for (const QUuid &id : m_table->rowIds())
        if (m_selected.contains(id))
            ids.append(id);
    return ids;
}

#include "moc_MacTaskSelection.cpp"
