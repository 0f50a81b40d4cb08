#include "Models/ModelText.h"

#include "Theme/TindrelFormat.h"
#include "Theme/TindrelLocalization.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QLocale>

#include <algorithm>
#include <limits>

namespace {

// English texts of the format keys; the catalogue holds the other languages.
const QHash<QString, QString> &englishFormats()
{
    static const QHash<QString, QString> formats{
        {QStringLiteral("reminder_count_format"), QStringLiteral("Reminders: %lld")},
        {QStringLiteral("task_completion_count_format"), QStringLiteral("%lld/%lld")},
        {QStringLiteral("default_assignment_title_format"), QStringLiteral("%@ Assignment")},
        {QStringLiteral("default_practical_title_format"), QStringLiteral("%@ Practical")},
        {QStringLiteral("default_revision_title_format"), QStringLiteral("%@ Revision")},
        {QStringLiteral("default_exam_title_format"), QStringLiteral("%@ Exam")},
        {QStringLiteral("every_days_format"), QStringLiteral("Every %lld Days")},
        {QStringLiteral("every_weeks_format"), QStringLiteral("Every %lld Weeks")},
        {QStringLiteral("every_months_format"), QStringLiteral("Every %lld Months")},
        {QStringLiteral("custom_recurrence_format"), QStringLiteral("Every %lld %@")},
        {QStringLiteral("days_before_deadline_format"), QStringLiteral("%lld Day(s) Before")},
        {QStringLiteral("days_after_deadline_format"), QStringLiteral("%lld Day(s) After")},
    };
    return formats;
}

QString filled(const QHash<QString, QString> &areaFormats, const char *formatKey, QString formatText,
              std::initializer_list<QVariant> arguments)
{
    const QString key = QString::fromUtf8(formatKey);
    if (formatText == key)
        formatText = areaFormats.value(key, englishFormats().value(key, key));
    return TindrelLocalization::format(formatText, QVariantList(arguments));
}

} // namespace

namespace ModelText {

QString text(const char *englishKey)
{
    return QCoreApplication::translate("Tindrel", englishKey);
}

QString format(const char *formatKey, std::initializer_list<QVariant> arguments)
{
    return format({}, formatKey, arguments);
}

QString format(const QHash<QString, QString> &areaFormats, const char *formatKey, std::initializer_list<QVariant> arguments)
{
    return filled(areaFormats, formatKey, QCoreApplication::translate("Tindrel", formatKey), arguments);
}

QString counted(const QHash<QString, QString> &areaFormats, const char *formatKey, qint64 count,
                std::initializer_list<QVariant> arguments)
{
    // The catalogue only picks the form from the count; the placeholders are filled as for any format.
    const int formCount = int(std::clamp<qint64>(count, 0, std::numeric_limits<int>::max()));
    return filled(areaFormats, formatKey, QCoreApplication::translate("Tindrel", formatKey, nullptr, formCount), arguments);
}

QString percent(double fraction)
{
    return TindrelFormat::percent(fraction);
}

QString decimal(double value)
{
    QLocale locale;
    QString text = locale.toString(value, 'f', 2);
    const QString point = locale.decimalPoint();
    if (text.contains(point)) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(point))
            text.chop(point.size());
    }
    return text;
}

} // namespace ModelText
