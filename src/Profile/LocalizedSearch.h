#pragma once

#include <QtCore/QLocale>
#include <QtCore/QString>

#include <memory>

/**
 * The locale's standard "contains" test: case- and accent-insensitive matching by the locale's
 * collation rules, so "resume" finds "Résumé" and "IMPORT" finds "import". One needle, many texts.
 */
class LocalizedSearch
{
public:
    LocalizedSearch(const QString &needle, const QLocale &locale);
    ~LocalizedSearch();
    LocalizedSearch(const LocalizedSearch &) = delete;
    LocalizedSearch &operator=(const LocalizedSearch &) = delete;

    [[nodiscard]] bool isFoundIn(const QString &text) const;

private:
    struct Icu;
    QString m_needle;
    std::unique_ptr<Icu> m_icu;
};
