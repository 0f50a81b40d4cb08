#include "Models/ModelText.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QLocale>

#include <algorithm>
#include <cmath>

namespace {

// English texts of the format keys; the catalogue holds the other languages.
const QHash<QString, QString> &englishFormats()
{
    static const QHash<QString, QString> formats{
        {QStringLiteral("reminder_count_format"), QStringLiteral("%lld Reminders")},
        {QStringLiteral("task_completion_count_format"), QStringLiteral("%lld/%lld")},
        {QStringLiteral("default_assignment_title_format"), QStringLiteral("%@ Assignment")},
        {QStringLiteral("default_practical_title_format"), QStringLiteral("%@ Practical")},
        {QStringLiteral("default_revision_title_format"), QStringLiteral("%@ Revision")},
        {QStringLiteral("default_exam_title_format"), QStringLiteral("%@ Exam")},
        {QStringLiteral("every_days_format"), QStringLiteral("Every %lld Days")},
        {QStringLiteral("every_weeks_format"), QStringLiteral("Every %lld Weeks")},
        {QStringLiteral("every_months_format"), QStringLiteral("Every %lld Months")},
        {QStringLiteral("custom_recurrence_format"), QStringLiteral("Every %lld %@")},
        {QStringLiteral("days_before_deadline_format"), QStringLiteral("%lld Days Before")},
        {QStringLiteral("days_after_deadline_format"), QStringLiteral("%lld Days After")},
    };
    return formats;
}

QString argumentText(const QVariant &value, QChar conversion, const QLocale &locale)
{
    if (conversion == u'@')
        return value.toString();
    if (conversion == u'f')
        return locale.toString(value.toDouble(), 'f', 6);
    return QString::number(value.toLongLong());
}

// One pass over the format: a filled-in argument is never scanned again.
QString fill(const QString &format, const QList<QVariant> &arguments, const QLocale &locale)
{
    QString result;
    qsizetype next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c != u'%' || i + 1 >= format.size()) {
            result.append(c);
            continue;
        }
        qsizetype j = i + 1;
        if (format.at(j) == u'%') {
            result.append(u'%');
            i = j;
            continue;
        }
        qsizetype position = -1;
        qsizetype digitsEnd = j;
        while (digitsEnd < format.size() && format.at(digitsEnd).isDigit())
            ++digitsEnd;
        if (digitsEnd > j && digitsEnd < format.size() && format.at(digitsEnd) == u'$') {
            position = format.mid(j, digitsEnd - j).toLongLong() - 1;
            j = digitsEnd + 1;
        }
        while (j < format.size() && (format.at(j) == u'l' || format.at(j) == u'h' || format.at(j) == u'q'))
            ++j;
        if (j >= format.size()) {
            result.append(format.mid(i));
            break;
        }
        const QChar conversion = format.at(j);
        if (conversion != u'@' && conversion != u'd' && conversion != u'i' && conversion != u'u'
            && conversion != u'f') {
            result.append(format.mid(i, j - i + 1));
            i = j;
            continue;
        }
        const qsizetype index = position >= 0 ? position : next++;
        if (index >= 0 && index < arguments.size())
            result.append(argumentText(arguments.at(index), conversion, locale));
        i = j;
    }
    return result;
}

} // namespace

namespace ModelText {

QString text(const char *englishKey)
{
    return QCoreApplication::translate("Tindrel", englishKey);
}

QString format(const char *formatKey, std::initializer_list<QVariant> arguments)
{
    const QString key = QString::fromUtf8(formatKey);
    QString formatText = QCoreApplication::translate("Tindrel", formatKey);
    if (formatText == key)
        formatText = englishFormats().value(key, key);
    return fill(formatText, QList<QVariant>(arguments), QLocale());
}

QString percent(double fraction)
{
    if (!std::isfinite(fraction))
        return QStringLiteral("—");
    const double clamped = std::clamp(fraction, 0.0, 1.0);
    const QLocale locale;
    const double hundred = std::nearbyint(clamped * 100.0);
    return locale.toString(qint64(hundred)) + locale.percent();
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
