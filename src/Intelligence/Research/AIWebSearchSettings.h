#pragma once

#include <QtCore/QString>

#include <qcoro/qcorotask.h>

#include <optional>

class AIAPIKeychain;
class TypedDefaults;

/** The optional keys of the keyed web search services, kept in the system keyring. */
namespace AIWebSearchSettings {
inline const QString googleAPIKey = QStringLiteral("tindrel.aiWebSearch.googleAPIKey");
inline const QString googleCX = QStringLiteral("tindrel.aiWebSearch.googleCX");
inline const QString tavilyAPIKey = QStringLiteral("tindrel.aiWebSearch.tavilyAPIKey");
inline const QString braveAPIKey = QStringLiteral("tindrel.aiWebSearch.braveAPIKey");

/**
 * The keyring's text for the name; a value an earlier version left in the defaults moves into the
 * keyring once (the defaults entry goes only after the keyring took it). A keyring that does not
 * answer reads as nothing.
 */
QCoro::Task<std::optional<QString>> webSearchKey(QString name, TypedDefaults *defaults, AIAPIKeychain *keychain);
/** The key trimmed; nothing when absent or blank. */
QCoro::Task<std::optional<QString>> trimmedKey(QString name, TypedDefaults *defaults, AIAPIKeychain *keychain);
} // namespace AIWebSearchSettings
