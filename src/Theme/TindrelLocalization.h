#pragma once

#include <QtCore/QLocale>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>

#include <optional>
#include <type_traits>

/**
 * The application's language and the filling of localised format texts in it.
 *
 * The preferred locale is the application's language, not the current locale (QLocale()): the
 * first of the user's UI languages that the application ships a translation for (English,
 * Chinese, Japanese), keeping the user's region and script; "en" when none matches.
 */
namespace TindrelLocalization {

/** Language codes the application ships translations for, English first. */
[[nodiscard]] QStringList shippedLanguages();

/** The user's UI languages that the application ships, in the user's order (BCP 47 tags). */
[[nodiscard]] QStringList preferredLocalizations();
/** The same matching over the given UI languages; used by tests and by preferredLocalizations(). */
[[nodiscard]] QStringList preferredLocalizations(const QStringList &uiLanguages);

/** The locale of the first preferred localisation, or "en" when there is none. Worked out at every call. */
[[nodiscard]] QLocale preferredLocale();
[[nodiscard]] QLocale localeForPreferredLocalizations(const QStringList &preferredLocalizations);

/**
 * The interface catalogue for a locale: "tindrel_zh_CN" for every Chinese locale (Taiwan, Hong
 * Kong and Singapore too, as the bilingual pick treats them), "tindrel_ja" for Japanese, and
 * empty for English and every other language, which use the source texts.
 */
[[nodiscard]] QString catalogueName(const QLocale &locale);

/**
 * Replaces the system's UI languages as the input of the matching (nullopt restores the system's).
 * For tests and for a process that must run in one language; thread-safe.
 */
void setUiLanguagesOverride(const std::optional<QStringList> &uiLanguages);

/**
 * The C and POSIX locales (a machine left at C.UTF-8) give numbers and dates in Qt's C locale,
 * which writes times as "00:00:00": such a process formats as English (United States) instead.
 * Any other default locale is left as it is. Run once at start, before anything is formatted.
 */
void adoptEnglishFormatsForCLocale();

/** Fills a format text already looked up in the string table, numbers written for preferredLocale(). */
[[nodiscard]] QString format(const QString &format, const QVariantList &arguments);

namespace detail {
inline QVariant argument(const QVariant &v) { return v; }
inline QVariant argument(const QString &v) { return v; }
inline QVariant argument(const char *v) { return QString::fromUtf8(v); }
template<class T>
    requires std::is_arithmetic_v<T>
QVariant argument(T v)
{
    if constexpr (std::is_same_v<T, bool>)
        return QVariant(int(v));
    else if constexpr (std::is_floating_point_v<T>)
        return QVariant(double(v));
    else if constexpr (std::is_signed_v<T>)
        return QVariant(qlonglong(v));
    else
        return QVariant(qulonglong(v));
}
template<class T>
    requires(!std::is_arithmetic_v<T> && !std::is_convertible_v<T, QString>)
QVariant argument(const T &v)
{
    return QVariant::fromValue(v);
}
} // namespace detail

/** `format(TindrelLocalization::tr("%lld of %lld"), done, total)`: the variadic form of format(). */
template<class... Args>
    requires(sizeof...(Args) > 0
             && !(sizeof...(Args) == 1 && (std::is_same_v<std::remove_cvref_t<Args>, QVariantList> && ...)))
[[nodiscard]] QString format(const QString &formatText, const Args &...arguments)
{
    return format(formatText, QVariantList{detail::argument(arguments)...});
}

} // namespace TindrelLocalization
