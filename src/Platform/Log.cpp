#include "Platform/Log.h"

Q_LOGGING_CATEGORY(lcPlatform, "tindrel.platform")

void logFailure(const QLoggingCategory &category, const QString &action, const QString &error)
{
    qCWarning(category).noquote() << QStringLiteral("Tindrel could not %1: %2").arg(action, error);
}
