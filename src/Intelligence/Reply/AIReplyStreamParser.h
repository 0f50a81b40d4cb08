#pragma once

#include "Intelligence/Reply/AIReplyBlock.h"

/**
 * The blocks of a reply that grows chunk by chunk. Each text gives exactly AIReplyBlock::parse
 * of it; when it begins with the text read up to the last checkpoint (a blank line outside code
 * and maths, or the end of a paragraph closed at the block bound), only what follows is read
 * again, so a streamed chunk costs about one block, not the reply's length. Any other text is
 * read whole.
 */
class AIReplyStreamParser
{
public:
    [[nodiscard]] QList<AIReplyBlock> parse(const QString &text);
    /** Characters the last call did not read again. */
    [[nodiscard]] qsizetype reusedLength() const { return m_reused; }
    /** Leading blocks the last call gave exactly as the call before it did. */
    [[nodiscard]] qsizetype reusedBlocks() const { return m_reusedBlocks; }

private:
    QString m_source;
    qsizetype m_prefixLength = 0;
    QList<AIReplyBlock> m_prefixBlocks;
    qsizetype m_reused = 0;
    qsizetype m_reusedBlocks = 0;
};
