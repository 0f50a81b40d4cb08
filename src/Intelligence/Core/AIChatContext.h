#pragma once

#include "Intelligence/Core/AIChatTitleHeuristics.h"
#include "Intelligence/Core/AIProvider.h"
#include "Intelligence/Core/AIWebSearchQueryBuilder.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

/**
 * The size figures of one chat request for the active back-end. The field names are those of the
 * chat context rules; the back-end store's table calls them windowTokens, maxInputBytes,
 * maxPromptBytes, maxHistoryTurns and maxOutputTokens, in the same order.
 */
struct AIChatBudget
{
    qint64 contextWindowTokens = 0;
    qint64 messageByteLimit = 0;
    qint64 promptByteLimit = 0;
    qint64 historyTurnLimit = 0;
    qint64 outputTokenLimit = 0;

    [[nodiscard]] static AIChatBudget external(qint64 window);
    [[nodiscard]] static AIChatBudget apple(qint64 window);
    friend bool operator==(const AIChatBudget &, const AIChatBudget &) = default;
};

enum class AIChatContextMode { pureChat, automatic, alwaysTasks };

namespace AIChatContext {

/** At most `bytes` UTF-8 bytes of `text`, never ending in a broken character. */
[[nodiscard]] QString prefix(const QString &text, qint64 bytes);
[[nodiscard]] bool shouldIncludeTasks(const QString &text, AIChatContextMode mode, const QStringList &subjects,
                                      const QStringList &titles);

struct Compacted
{
    QList<AIChatMessage> recent;
    QString earlier;
};
[[nodiscard]] Compacted compact(const QList<AIChatMessage> &history, qint64 maxTurns, qint64 maxBytes);
[[nodiscard]] bool isRecallQuestion(const QString &text);
[[nodiscard]] QString questionWithRecall(const QString &question, const QList<AIChatMessage> &history);

} // namespace AIChatContext



/** UTF-8 length of a text, the unit every prompt bound is measured in. */
[[nodiscard]] inline qint64 utf8Size(const QString &text) { return text.toUtf8().size(); }
