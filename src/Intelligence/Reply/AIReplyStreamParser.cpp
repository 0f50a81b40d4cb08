#include "Intelligence/Reply/AIReplyStreamParser.h"

QList<AIReplyBlock> AIReplyStreamParser::parse(const QString &text)
{
    // The text read before is held by reference, not copied: only its first `m_prefixLength`
    // characters count, and comparing them costs no allocation.
    const bool resumes = m_prefixLength > 0 && text.size() >= m_prefixLength
        && QStringView(text).first(m_prefixLength) == QStringView(m_source).first(m_prefixLength);
    if (!resumes) {
        m_prefixLength = 0;
        m_prefixBlocks.clear();
    }
    m_reused = m_prefixLength;
    m_reusedBlocks = m_prefixBlocks.size();
    AIReplyBlock::Checkpoint checkpoint;
    QList<AIReplyBlock> blocks = m_prefixBlocks;
    blocks.append(AIReplyBlock::parse(resumes ? text.mid(m_prefixLength) : text, &checkpoint));
    m_source = text;
    if (checkpoint.offset > 0) {
        m_prefixLength = m_reused + checkpoint.offset;
        m_prefixBlocks = blocks.first(m_prefixBlocks.size() + checkpoint.blocks);
    }
    return blocks;
}
