#include "Intelligence/ChatWindow/AIChatStreamingReply.h"

namespace {

// The session hands out the same shared string until its text changes: telling the two apart by
// their data costs nothing, where comparing a long reply's characters would on every chunk.
bool sameText(const QString &a, const QString &b)
{
    return a.size() == b.size() && (a.isSharedWith(b) || a.isEmpty());
}

} // namespace

void AIChatStreamingReply::update(bool shown, const QString &text, const QString &reasoning)
{
    const QString newText = shown ? text : QString();
    const QString newReasoning = shown ? reasoning : QString();
    const bool textChanges = !sameText(m_text, newText);
    const bool reasoningChanges = !sameText(m_reasoning, newReasoning);
    m_text = newText;
    m_reasoning = newReasoning;
    // The reply shows with its first text already in place, and goes after its text is cleared.
    if (reasoningChanges)
        Q_EMIT reasoningChanged();
    if (textChanges)
        Q_EMIT textChanged();
    if (m_shown != shown) {
        m_shown = shown;
        Q_EMIT shownChanged();
    }
}

#include "moc_AIChatStreamingReply.cpp"
