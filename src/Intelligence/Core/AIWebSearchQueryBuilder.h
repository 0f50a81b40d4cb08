#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

/** The text rules that turn a student's message or task into a web search query. */
namespace AIWebSearchQueryBuilder {
[[nodiscard]] bool hasExplicitWebTrigger(const QString &text);
[[nodiscard]] QString stripExplicitWebTrigger(const QString &text);
/** A safe one-line query: no triggers, task tags, e-mail addresses or links; at most 120 characters. */
[[nodiscard]] QString sanitize(const QString &text);
/** The query without conversational filler; the sanitised text when nothing else would remain. */
[[nodiscard]] QString cleanConversationalQuery(const QString &text);
[[nodiscard]] bool containsCJK(const QString &text);
/** The search query for researching a task: its title without submission words, after its subject. */
[[nodiscard]] QString queryForTask(const QString &title, const QString &subject, const QString &type);
/** The chat message that asks for research on a task, in Chinese or English. */
[[nodiscard]] QString promptForTaskResearch(const QString &title, const QString &subject, const QString &type);
/** Distinct match tokens: Latin words of two or more letters (no stop words) and pairs of Chinese characters. */
[[nodiscard]] QStringList queryTokens(const QString &text);
} // namespace AIWebSearchQueryBuilder
