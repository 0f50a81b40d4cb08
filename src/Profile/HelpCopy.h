#pragma once

#include <QtCore/QLocale>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

/** One help text in Simplified Chinese, English and (where written) Japanese. */
struct HelpCopy
{
    QString zh;
    QString en;
    std::optional<QString> ja;

    /**
     * The text for a locale's language: "zh" (any region or script) gives Chinese, "ja" Japanese
     * (English when there is none), anything else English.
     */
    [[nodiscard]] QString value(const QLocale &locale) const;
    /** The same choice from a BCP 47 name ("zh-Hant-HK", "ja_JP", "fr"); an empty name gives English. */
    [[nodiscard]] QString value(const QString &localeName) const;
};

/** One question of the help centre and its answer. */
struct HelpArticle
{
    QString id;
    HelpCopy title;
    HelpCopy body;
};

/** One group of help articles. */
struct HelpCategory
{
    QString id;
    HelpCopy title;
    /** The symbol name drawn beside the title. */
    QString symbol;
    QList<HelpArticle> articles;
};
