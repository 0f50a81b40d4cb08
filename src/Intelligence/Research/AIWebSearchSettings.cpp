#include "Intelligence/Research/AIWebSearchSettings.h"

#include "Intelligence/Core/AIAPIKeychain.h"
#include "Platform/TypedDefaults.h"

#include <QtCore/QStringList>

QCoro::Task<std::optional<QString>> AIWebSearchSettings::webSearchKey(QString name, TypedDefaults *defaults,
                                                                      AIAPIKeychain *keychain)
{
    if (!keychain)
        co_return std::nullopt;
    const QStringList accounts{name};
    co_await keychain->preload(accounts);
    if (std::optional<QString> stored = keychain->load(name))
        co_return stored;
    const QString left = defaults ? defaults->text(name).valueOr(QString()) : QString();
    if (left.isEmpty())
        co_return std::nullopt;
    // A key must never be lost on the way: without the keyring's word the old entry stays.
    if (co_await keychain->save(left, name))
        defaults->remove(name);
    co_return left;
}

QCoro::Task<std::optional<QString>> AIWebSearchSettings::trimmedKey(QString name, TypedDefaults *defaults,
                                                                    AIAPIKeychain *keychain)
{
    const std::optional<QString> key = co_await webSearchKey(name, defaults, keychain);
    // A key with a line break would split the request's headers: it is never sent.
    if (!key || key->trimmed().isEmpty() || !AIAPIKeychain::isUsableKey(*key))
        co_return std::nullopt;
    co_return key->trimmed();
}
