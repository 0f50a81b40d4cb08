#include "Intelligence/Reply/AIReplyStreamParser.h"

QList<AIReplyBlock> AIReplyStreamParser::parse(const QString &text)
{
    const bool resumes = !m_prefix.isEmpty() && text.startsWith(m_prefix);
    if (!resumes) {
        m_prefix.clear();
        m_prefixBlocks.clear();
    }
    m_reused = m_prefix.size();
    AIReplyBlock::Checkpoint checkpoint;
    QList<AIReplyBlock> blocks = m_prefixBlocks;
    blocks.append(AIReplyBlock::parse(resumes ? text.mid(m_prefix.size()) : text, &checkpoint));
    if (checkpoint.offset > 0) {
        m_prefix = text.left(m_reused + checkpoint.offset);
        m_prefixBlocks = blocks.first(m_prefixBlocks.size() + checkpoint.blocks);
    }
    return blocks;
}
