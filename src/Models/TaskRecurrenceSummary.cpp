#include "Models/TaskRecurrenceSummary.h"

#include "Models/ModelText.h"
#include "Theme/TindrelFormat.h"
#include "Theme/TindrelLocalization.h"

#include <QtCore/QHash>

namespace TaskRecurrenceSummary {

QString withEnd(const TaskRecurrenceRule &rule, const Calendar &calendar)
{
    static const QHash<QString, QString> english{{QStringLiteral("repeat_end_count_format"), QStringLiteral("%lld Times")},
                                                 {QStringLiteral("repeat_end_date_format"), QStringLiteral("Until %@")}};
    const QString separator = QStringLiteral(" \u00B7 ");
    const RecurrenceEnd &end = rule.end;
    switch (end.kind()) {
    case RecurrenceEnd::never:
        break;
    case RecurrenceEnd::afterCount:
        return rule.summary() + separator
               + ModelText::counted(english, QT_TRANSLATE_N_NOOP("Tindrel", "repeat_end_count_format"), end.count(),
                                    {end.count()});
    case RecurrenceEnd::onDate:
        return rule.summary() + separator
               + ModelText::format(english, QT_TRANSLATE_NOOP("Tindrel", "repeat_end_date_format"),
                                   {TindrelFormat::skeletonDate(end.date(), "yMMMd", TindrelLocalization::preferredLocale(),
                                                                calendar.timeZone())});
    }
    return rule.summary();
}

} // namespace TaskRecurrenceSummary
