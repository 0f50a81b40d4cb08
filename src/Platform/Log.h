#pragma once

#include <QtCore/QLoggingCategory>
#include <QtCore/QString>

// One logging category per area, named after it: each area declares its own in a header of
// its folder (`Q_DECLARE_LOGGING_CATEGORY(lcModels)`) and defines it once in a .cpp
// (`Q_LOGGING_CATEGORY(lcModels, "tindrel.models")`).
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)

/** Logs a background failure in the one form the application uses: "Tindrel could not <action>: <error>". */
void logFailure(const QLoggingCategory &category, const QString &action, const QString &error);
