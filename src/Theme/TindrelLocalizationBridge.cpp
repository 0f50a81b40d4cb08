#include "Theme/TindrelLocalizationBridge.h"

#include "Theme/TindrelBilingualText.h"
#include "Theme/TindrelFormat.h"
#include "Theme/TindrelLocalization.h"

TindrelLocalizationBridge::TindrelLocalizationBridge(QObject *parent) : QObject(parent) {}

QString TindrelLocalizationBridge::pick(const QString &english, const QString &chinese) const
{
    return TindrelBilingualText::pick(english, chinese);
}

QString TindrelLocalizationBridge::format(const QString &formatText, const QVariantList &arguments) const
{
    return TindrelLocalization::format(formatText, arguments);
}

QString TindrelLocalizationBridge::percent(double value) const
{
    return TindrelFormat::percent(value);
}

QString TindrelLocalizationBridge::monthDay(double secondsSinceReference) const
{
    return TindrelFormat::monthDay(Date(secondsSinceReference));
}

QString TindrelLocalizationBridge::monthYear(double secondsSinceReference) const
{
    return TindrelFormat::monthYear(Date(secondsSinceReference));
}

QString TindrelLocalizationBridge::subjectDisplayName(const QString &name) const
{
    return TindrelFormat::subjectDisplayName(name);
}

QStringList TindrelLocalizationBridge::weekdays() const
{
    return TindrelFormat::weekdays();
}

#include "moc_TindrelLocalizationBridge.cpp"
