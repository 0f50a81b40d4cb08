#pragma once

#include "Platform/Result.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

/** The system keyring as the key store needs it: one secret per account of one service. */
class AISecretStore
{
public:
    virtual ~AISecretStore() = default;
    /** Nothing when the account has no secret; an error when the keyring could not be asked. */
    virtual QCoro::Task<Result<std::optional<QString>>> read(QString account) = 0;
    /** Stores or replaces the account's secret in one step; the old one stays when this fails. */
    virtual QCoro::Task<Result<void>> write(QString account, QString secret) = 0;
    virtual QCoro::Task<Result<void>> remove(QString account) = 0;
};

/** The Secret Service through QtKeychain, never falling back to a file. */
class QtKeychainSecretStore final : public AISecretStore
{
public:
    static constexpr const char *service = "com.quelmarsh.tindrel.mac.ai-keys";

    QCoro::Task<Result<std::optional<QString>>> read(QString account) override;
    QCoro::Task<Result<void>> write(QString account, QString secret) override;
    QCoro::Task<Result<void>> remove(QString account) override;
};

/**
 * The API keys of the remote profiles, one keyring item per profile (account: the profile's id in
 * upper-case text). Reads answer from a cache filled from the keyring and written through on every
 * change, so that a request takes its key in the same step as its profile, without suspending.
 */
class AIAPIKeychain : public QObject
{
    Q_OBJECT

public:
    explicit AIAPIKeychain(AISecretStore *store, QObject *parent = nullptr);

    /** Reads the keys of these accounts from the keyring into the cache; an account that fails reads as absent. */
    QCoro::Task<void> preload(QStringList accounts);
    /**
     * Whether a key text (trimmed) may be stored and sent: a line break or another control
     * character would split the request's header lines.
     */
    [[nodiscard]] static bool isUsableKey(const QString &key);
    /** The cached key of the account, trimmed and non-empty, or nothing. */
    [[nodiscard]] std::optional<QString> load(const QString &account) const;
    /**
     * Stores the trimmed key (a blank one removes the stored key). The new key is written first and
     * becomes the cached one only once the keyring confirmed it, so a failed write keeps the old key.
     * A key that is not usable is refused. The error, a text for the student, says why.
     */
    QCoro::Task<Result<void>> save(QString key, QString account);
    QCoro::Task<Result<void>> remove(QString account);

signals:
    void keysChanged();

private:
    AISecretStore *m_store;
    QHash<QString, QString> m_cache;
};
