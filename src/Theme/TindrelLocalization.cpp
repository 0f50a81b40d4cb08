#include "Theme/TindrelLocalization.h"

#include "Platform/FormatString.h"

#include <QtCore/QMutex>

namespace {

QMutex overrideMutex;
std::optional<QStringList> uiLanguagesOverride;

} // namespace

QStringList TindrelLocalization::shippedLanguages()
{
    return {QStringLiteral("en"), QStringLiteral("zh"), QStringLiteral("ja")};
}

QStringList TindrelLocalization::preferredLocalizations(const QStringList &uiLanguages)
{
    const QStringList shipped = shippedLanguages();
    QStringList result;
    for (const QString &tag : uiLanguages) {
        // "C" and "POSIX" name no language; QLocale reads them as the C locale.
        const QLocale locale(tag);
        if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage)
            continue;
        const QString language = QLocale::languageToCode(locale.language(), QLocale::ISO639Part1);
        if (shipped.contains(language) && !result.contains(tag))
            result.append(tag);
    }
    return result;
}

QStringList TindrelLocalization::preferredLocalizations()
{
    QStringList uiLanguages;
    {
        QMutexLocker lock(&overrideMutex);
        if (uiLanguagesOverride)
            uiLanguages = *uiLanguagesOverride;
        else
            uiLanguages = QLocale::system().uiLanguages();
    }
    return preferredLocalizations(uiLanguages);
}

QLocale TindrelLocalization::localeForPreferredLocalizations(const QStringList &preferred)
{
    if (preferred.isEmpty())
        return QLocale(QStringLiteral("en"));
    return QLocale(preferred.first());
}

QString TindrelLocalization::catalogueName(const QLocale &locale)
{
    switch (locale.language()) {
    case QLocale::Chinese: return QStringLiteral("tindrel_zh_CN");
    case QLocale::Japanese: return QStringLiteral("tindrel_ja");
    default: return {};
    }
}

QLocale TindrelLocalization::preferredLocale()
{
    return localeForPreferredLocalizations(preferredLocalizations());
}

void TindrelLocalization::adoptEnglishFormatsForCLocale()
{
    if (QLocale().language() == QLocale::C)
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TindrelLocalization::setUiLanguagesOverride(const std::optional<QStringList> &uiLanguages)
{
    QMutexLocker lock(&overrideMutex);
    uiLanguagesOverride = uiLanguages;
}

QString TindrelLocalization::format(const QString &formatText, const QVariantList &arguments)
{
    return FormatString::fill(formatText, arguments, preferredLocale());
}
