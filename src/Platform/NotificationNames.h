#pragma once

#include <QtCore/QString>

/** The names of the in-process notifications, in one place so posters and observers agree. */
namespace NotificationNames {
inline const QString createTask = QStringLiteral("tindrel.create-task");
inline const QString openTask = QStringLiteral("tindrel.open-task");
inline const QString openSync = QStringLiteral("tindrel.open-sync");
inline const QString openAiResearch = QStringLiteral("tindrel.open-ai-research");
inline const QString mainWindowDidBecomeKey = QStringLiteral("tindrel.main-window-did-become-key");
inline const QString manageBacConnectionDidChange = QStringLiteral("tindrel.managebac.connectionDidChange");
inline const QString taskPersistenceSaveFailed = QStringLiteral("TindrelTaskPersistence.saveFailed");
} // namespace NotificationNames
