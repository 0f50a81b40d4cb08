#include "Dashboard/DashboardText.h"

#include "Models/ModelText.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>

namespace {

const QHash<QString, QString> &englishFormats()
{
    static const QHash<QString, QString> formats{
        {QStringLiteral("task_count_short_format"), QStringLiteral("%lld task(s)")},
        {QStringLiteral("busiest_day_format"), QStringLiteral("Busiest day: %@, %lld task(s)")},
        {QStringLiteral("calendar_item_count_format"), QStringLiteral("%lld item(s)")},
        {QStringLiteral("unscheduled_tasks_format"), QStringLiteral("%lld unscheduled task(s)")},
        {QStringLiteral("home_hello_user_format"), QStringLiteral("Hello, %@")},
        {QStringLiteral("focus_no_deadline_saved_format"), QStringLiteral("This %@ has no deadline yet.")},
        {QStringLiteral("focus_days_left_saved_format"), QStringLiteral("%lld days left for this %@.")},
        {QStringLiteral("focus_days_left_progress_format"), QStringLiteral("%lld days left.")},
        {QStringLiteral("focus_today_remember_format"), QStringLiteral("This %@ is due today.")},
        {QStringLiteral("focus_date_passed_review_format"), QStringLiteral("The date of this %@ has passed.")},
    };
    return formats;
}

} // namespace

namespace DashboardText {

QString text(const char *englishKey)
{
    return QCoreApplication::translate("Tindrel", englishKey);
}

QString format(const char *formatKey, std::initializer_list<QVariant> arguments)
{
    return ModelText::format(englishFormats(), formatKey, arguments);
}

QString counted(const char *formatKey, qint64 count, std::initializer_list<QVariant> arguments)
{
    return ModelText::counted(englishFormats(), formatKey, count, arguments);
}

} // namespace DashboardText
