#include "Tasks/Detail/TaskDetailText.h"

#include "Models/ModelText.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>

namespace {

const QHash<QString, QString> &englishFormats()
{
    static const QHash<QString, QString> formats{
        {QStringLiteral("minutes_format"), QStringLiteral("%lld min")},
        {QStringLiteral("hours_format"), QStringLiteral("%lld h")},
        {QStringLiteral("hours_minutes_format"), QStringLiteral("%lld h %lld min")},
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

} // namespace TaskDetailText
