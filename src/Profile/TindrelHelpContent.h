#pragma once

#include "Profile/HelpCopy.h"

#include <QtCore/QList>
#include <QtCore/QLocale>
#include <QtCore/QString>

#include <optional>

/** The help centre's fixed content and its search. */
namespace TindrelHelpContent {

/** The seven categories in table order, with their Japanese texts filled in; built on first use. */
[[nodiscard]] const QList<HelpCategory> &categories();

/**
 * The categories whose articles match `query` in the locale's language, in table order. An empty
 * (trimmed) query gives every category unchanged, or only `categoryID` when one is given; a query
 * searches every category, keeping the articles whose title or body, or whose category's title,
 * contains it (case- and accent-insensitive, by the locale's rules).
 */
[[nodiscard]] QList<HelpCategory> search(const QString &query, const QLocale &locale,
                                         const std::optional<QString> &categoryID = std::nullopt);

} // namespace TindrelHelpContent

/** The Japanese supplement of the help content, keyed by category and article id. */
namespace JapaneseHelpContent {

struct Article
{
    QString title;
    QString body;
};

[[nodiscard]] std::optional<QString> category(const QString &id);
[[nodiscard]] std::optional<Article> article(const QString &id);

} // namespace JapaneseHelpContent
