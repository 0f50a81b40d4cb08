#include "Tasks/Detail/TaskDetailText.h"

#include "Theme/TindrelLocalization.h"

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
    const QString key = QString::fromUtf8(formatKey);
    QString formatText = QCoreApplication::translate("Tindrel", formatKey);
    if (formatText == key)
        formatText = englishFormats().value(key, key);
    return TindrelLocalization::format(formatText, QVariantList(arguments));
}

} // namespace TaskDetailText
