#include "Intelligence/Reply/AIReplyBlockModel.h"

#include <algorithm>
#include <numeric>

int AIReplyBlockModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_blocks.size());
}

QString AIReplyBlockModel::kindName(AIReplyBlock::Kind kind)
{
    switch (kind) {
    case AIReplyBlock::Kind::prose: return QStringLiteral("prose");
    case AIReplyBlock::Kind::heading: return QStringLiteral("heading");
    case AIReplyBlock::Kind::bulletList: return QStringLiteral("bulletList");
    case AIReplyBlock::Kind::numberedList: return QStringLiteral("numberedList");
    case AIReplyBlock::Kind::blockquote: return QStringLiteral("blockquote");
    case AIReplyBlock::Kind::table: return QStringLiteral("table");
    case AIReplyBlock::Kind::mathBlock: return QStringLiteral("mathBlock");
    case AIReplyBlock::Kind::code: return QStringLiteral("code");
    case AIReplyBlock::Kind::divider: return QStringLiteral("divider");
    }
    return {};
}

QString AIReplyBlockModel::codeDisplayText(const AIReplyBlock &block)
{
    if (block.language.toLower() == u"json")
        if (auto pretty = AIReplyBlock::prettyJSON(block.text))
            return *pretty;
    return block.text;
}

QVariant AIReplyBlockModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const AIReplyBlock &block = m_blocks.at(index.row());
    using Kind = AIReplyBlock::Kind;
    switch (role) {
    case KindRole:
        return kindName(block.kind);
    case BlockTextRole:
        return block.text;
    case LevelRole:
        return block.level;
    case ItemsRole: {
        QVariantList items;
        for (const QString &text : block.items)
            items.append(QVariantMap{{QStringLiteral("marker"), QStringLiteral("\u2022")}, {QStringLiteral("text"), text}});
        for (const AINumberedItem &item : block.numbered)
            items.append(QVariantMap{{QStringLiteral("marker"), item.index}, {QStringLiteral("text"), item.text}});
        return items;
    }
    case LabelRole:
        if (block.kind == Kind::code)
            return block.language.isEmpty() ? QStringLiteral("text") : block.language.toUpper();
        return QString();
    case DisplayTextRole:
        return block.kind == Kind::code ? codeDisplayText(block) : block.text;
    case CopyValueRole:
        switch (block.kind) {
        case Kind::table: return block.table.markdown();
        case Kind::code: return codeDisplayText(block);
        default: return block.text;
        }
    case HeadersRole:
        return block.table.headers;
    case AlignmentsRole: {
        QVariantList alignments;
        for (AITableAlignment alignment : block.table.alignments)
            alignments.append(int(alignment));
        return alignments;
    }
    case RowsRole: {
        QVariantList rows;
        for (const QStringList &row : block.table.rows)
            rows.append(row);
        return rows;
    }
    case ColumnWidthsRole: {
        QVariantList widths;
        for (double width : block.table.columnWidths())
            widths.append(width);
        return widths;
    }
    }
    return {};
}

QHash<int, QByteArray> AIReplyBlockModel::roleNames() const
{
    return {
        {KindRole, "kind"},
        {BlockTextRole, "blockText"},
        {LevelRole, "level"},
        {ItemsRole, "items"},
        {LabelRole, "label"},
        {DisplayTextRole, "displayText"},
        {CopyValueRole, "copyValue"},
        {HeadersRole, "headers"},
        {AlignmentsRole, "alignments"},
        {RowsRole, "rows"},
        {ColumnWidthsRole, "columnWidths"},
    };
}

void AIReplyBlockModel::setBlocks(QList<AIReplyBlock> blocks, qsizetype unchanged)
{
    const qsizetype common = std::min(m_blocks.size(), blocks.size());
    unchanged = std::clamp<qsizetype>(unchanged, 0, common);
    if (m_blocks.size() > blocks.size()) {
        beginRemoveRows({}, int(common), int(m_blocks.size() - 1));
        m_blocks.resize(common);
        endRemoveRows();
    }
    // A row whose kind changes is replaced: its delegate draws another kind of view.
    for (qsizetype i = unchanged; i < common; ++i) {
        if (m_blocks[i] == blocks[i])
            continue;
        if (m_blocks[i].kind != blocks[i].kind) {
            beginRemoveRows({}, int(i), int(i));
            m_blocks.removeAt(i);
            endRemoveRows();
            beginInsertRows({}, int(i), int(i));
            m_blocks.insert(i, std::move(blocks[i]));
            endInsertRows();
        } else {
            m_blocks[i] = std::move(blocks[i]);
            Q_EMIT dataChanged(index(int(i)), index(int(i)));
        }
    }
    if (blocks.size() > common) {
        beginInsertRows({}, int(common), int(blocks.size() - 1));
        for (qsizetype i = common; i < blocks.size(); ++i)
            m_blocks.append(std::move(blocks[i]));
        endInsertRows();
    }
}

#include "moc_AIReplyBlockModel.cpp"
