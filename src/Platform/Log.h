#pragma once

#include <QtCore/QLoggingCategory>
#include <QtCore/QString>

Q_DECLARE_LOGGING_CATEGORY(lcPlatform)

/** Logs a background failure in the one form the application uses: "Tindrel could not <action>: <error>". */
void logFailure(const QLoggingCategory &category, const QString &action, const QString &error);
