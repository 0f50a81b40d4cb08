#include "Profile/HelpCopy.h"

#include <QtCore/QRegularExpression>

namespace {

QString languageCode(const QString &localeName)
{
    // The language subtag ends at the first separator: "zh-Hant-HK", "ja_JP", "en".
    const qsizetype end = localeName.indexOf(QRegularExpression(QStringLiteral("[-_@.]")));
    return localeName.left(end < 0 ? localeName.size() : end).toLower();
}

} // namespace

QString HelpCopy::value(const QString &localeName) const
{
    const QString code = languageCode(localeName);
    if (code == QLatin1String("zh"))
        return zh;
    if (code == QLatin1String("ja"))
        return ja.value_or(en);
    return en;
}

QString HelpCopy::value(const QLocale &locale) const
{
    // QLocale::C has no language of its own: it reads as English.
    if (locale.language() == QLocale::C)
        return en;
    return value(locale.name());
}
