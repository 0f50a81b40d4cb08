#include "Theme/TindrelBilingualText.h"

#include "Theme/TindrelLocalization.h"

QString TindrelBilingualText::pick(const QString &english, const QString &chinese, const QLocale &locale)
{
    // The C locale has no language code; languageToCode gives "C" for it, never "zh".
    const QString code = QLocale::languageToCode(locale.language(), QLocale::ISO639Part1);
    return code == QLatin1String("zh") ? chinese : english;
}

QString TindrelBilingualText::pick(const QString &english, const QString &chinese)
{
    return pick(english, chinese, TindrelLocalization::preferredLocale());
}
