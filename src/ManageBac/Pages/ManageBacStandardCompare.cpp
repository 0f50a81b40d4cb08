#include "ManageBac/Pages/ManageBacStandardCompare.h"

#include <QtCore/QCollator>
#include <QtCore/QLocale>

int manageBacStandardCompare(const QString &a, const QString &b)
{
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    if (const int order = collator.compare(a, b))
        return order;
    return QString::compare(a, b, Qt::CaseSensitive);
}
