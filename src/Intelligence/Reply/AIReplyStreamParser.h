#pragma once

#include "Intelligence/Reply/AIReplyBlock.h"

/**
 * The blocks of a reply that grows chunk by chunk. Each text gives exactly AIReplyBlock::parse
 * of it; when it begins with the text read up to the last blank line outside code and maths,
 * only what follows that line is read again, so streaming a reply costs its length, not the
 * square of it. Any other text is read whole.
 */
class AIReplyStreamParser
{
public:
    [[nodiscard]] QList<AIReplyBlock> parse(const QString &text);
    /** Characters the last call did not read again. */
    [[nodiscard]] qsizetype reusedLength() const { return m_reused; }

private:
    QString m_prefix;
    QList<AIReplyBlock> m_prefixBlocks;
    qsizetype m_reused = 0;
};
