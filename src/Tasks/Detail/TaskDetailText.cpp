#include "Tasks/Detail/TaskDetailText.h"

#include "Models/ModelText.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>

#include <unicode/datefmt.h>
#include <unicode/timezone.h>

#include <memory>

namespace {

const QHash<QString, QString> &englishFormats()
{
    static const QHash<QString, QString> formats{
        {QStringLiteral("minutes_format"), QStringLiteral("%lld min")},
        {QStringLiteral("hours_format"), QStringLiteral("%lld h")},
        {QStringLiteral("hours_minutes_format"), QStringLiteral("%lld h %lld min")},
        {QStringLiteral("subtask_progress_format"), QStringLiteral("%lld/%lld done")},
        {QStringLiteral("delete_task_confirmation_format"), QStringLiteral("\u201c%@\u201d will be moved to Recently Deleted.")},
    };
    return formats;
}

} // namespace

namespace TaskDetailText {

QString text(const char *englishKey)
{
    return QCoreApplication::translate("Tindrel", englishKey);
}

QString format(const char *formatKey, std::initializer_list<QVariant> arguments)
{
    return ModelText::format(englishFormats(), formatKey, arguments);
}

QString longDate(Date date, bool withTime, const QLocale &locale, const QTimeZone &zone)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale loc = icu::Locale::forLanguageTag(locale.bcp47Name().toUtf8().constData(), status);
    std::unique_ptr<icu::DateFormat> formatter(
        withTime ? icu::DateFormat::createDateTimeInstance(icu::DateFormat::kLong, icu::DateFormat::kShort,
                                                           U_FAILURE(status) ? icu::Locale("en") : loc)
                 : icu::DateFormat::createDateInstance(icu::DateFormat::kLong, U_FAILURE(status) ? icu::Locale("en") : loc));
    const QDateTime moment = date.toDateTime();
    if (!formatter)
        return QLocale(locale).toString(moment.toTimeZone(zone), QLocale::LongFormat);
    const QByteArray id = zone.id();
    formatter->adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id.constData())));
    icu::UnicodeString out;
    formatter->format(UDate(moment.toMSecsSinceEpoch()), out);
    std::string utf8;
    out.toUTF8String(utf8);
    return QString::fromStdString(utf8);
}

} // namespace TaskDetailText

