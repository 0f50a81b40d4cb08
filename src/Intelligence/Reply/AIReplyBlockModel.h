#pragma once

#include "Intelligence/Reply/AIReplyBlock.h"

#include <QtCore/QAbstractListModel>
#include <QtQml/qqmlregistration.h>

/**
 * The blocks of one reply as rows for the reply view. A new text is parsed whole, but only the
 * rows whose block changed are reported, so a streaming reply redraws its last block alone.
 */
class AIReplyBlockModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by AIReplyContentState")

public:
    enum Role {
        KindRole = Qt::UserRole + 1,
        BlockTextRole,
        LevelRole,
        ItemsRole,
        LabelRole,
        DisplayTextRole,
        CopyValueRole,
        HeadersRole,
        AlignmentsRole,
        RowsRole,
        ColumnWidthsRole,
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    /** The first `unchanged` of `blocks` are known to be the rows' own: they are not compared again. */
    void setBlocks(QList<AIReplyBlock> blocks, qsizetype unchanged = 0);
    [[nodiscard]] const QList<AIReplyBlock> &blocks() const { return m_blocks; }

    /** The name QML branches on: "prose", "heading", … as the block kinds are named. */
    [[nodiscard]] static QString kindName(AIReplyBlock::Kind kind);
    /** The text a code card shows and copies: pretty-printed for valid JSON, else as written. */
    [[nodiscard]] static QString codeDisplayText(const AIReplyBlock &block);

private:
    QList<AIReplyBlock> m_blocks;
};
