#include "Intelligence/Core/AIAPIKeychain.h"

#include "Intelligence/Core/AILog.h"
#include "Platform/Log.h"

#include "Intelligence/Core/AIAsync.h"
#include "Theme/TindrelBilingualText.h"

#include <qt6keychain/keychain.h>

#include <algorithm>

namespace {
QString reason(const QKeychain::Job &job)
{
    switch (job.error()) {
    case QKeychain::NoBackendAvailable:
        return TindrelBilingualText::pick(QStringLiteral("No system keyring (Secret Service) is available, so the key was not stored."),
                                          QString::fromUtf8("没有可用的系统密钥环（Secret Service），密钥未保存。"));
    case QKeychain::AccessDenied:
    case QKeychain::AccessDeniedByUser:
        return TindrelBilingualText::pick(QStringLiteral("The system keyring refused access: "),
                                          QString::fromUtf8("系统密钥环拒绝访问："))
            + job.errorString();
    default:
        return TindrelBilingualText::pick(QStringLiteral("The system keyring failed: "), QString::fromUtf8("系统密钥环出错："))
            + job.errorString();
    }
}

// Runs the job to its end; the caller reads it and lets the event loop delete it.
QCoro::Task<void> run(QKeychain::Job *job)
{
    auto *waker = new AIWaker;
    QObject::connect(job, &QKeychain::Job::finished, waker, &AIWaker::wake);
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->start();
    co_await waker->next();
    waker->deleteLater();
}

struct Release
{
    QObject *object;
    ~Release() { object->deleteLater(); }
};
} // namespace

QCoro::Task<Result<std::optional<QString>>> QtKeychainSecretStore::read(QString account)
{
    auto *job = new QKeychain::ReadPasswordJob(QString::fromLatin1(service));
    const Release release{job};
    job->setKey(account);
    co_await run(job);
    if (job->error() == QKeychain::EntryNotFound)
        co_return std::optional<QString>();
    if (job->error() != QKeychain::NoError)
        co_return Failure{reason(*job)};
    co_return std::optional<QString>(job->textData());
}

QCoro::Task<Result<void>> QtKeychainSecretStore::write(QString account, QString secret)
{
    auto *job = new QKeychain::WritePasswordJob(QString::fromLatin1(service));
    const Release release{job};
    job->setKey(account);
    job->setTextData(secret);
    co_await run(job);
    if (job->error() != QKeychain::NoError)
        co_return Failure{reason(*job)};
    co_return {};
}

QCoro::Task<Result<void>> QtKeychainSecretStore::remove(QString account)
{
    auto *job = new QKeychain::DeletePasswordJob(QString::fromLatin1(service));
    const Release release{job};
    job->setKey(account);
    co_await run(job);
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        co_return Failure{reason(*job)};
    co_return {};
}

AIAPIKeychain::AIAPIKeychain(AISecretStore *store, QObject *parent) : QObject(parent), m_store(store) {}

QCoro::Task<void> AIAPIKeychain::preload(QStringList accounts)
{
    for (const QString &account : accounts) {
        auto key = co_await m_store->read(account);
        if (!key) {
            logFailure(lcIntelligence(), QStringLiteral("read an API key"), key.error());
            continue;
        }
        const QString trimmed = key->value_or(QString());
        if (trimmed.isEmpty())
            m_cache.remove(account);
        else
            m_cache.insert(account, trimmed);
    }
    emit keysChanged();
}

std::optional<QString> AIAPIKeychain::load(const QString &account) const
{
    const auto it = m_cache.constFind(account);
    return it == m_cache.constEnd() ? std::nullopt : std::optional(*it);
}

bool AIAPIKeychain::isUsableKey(const QString &key)
{
    const QString trimmed = key.trimmed();
    return std::none_of(trimmed.cbegin(), trimmed.cend(), [](QChar c) {
        return c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
    });
}

QCoro::Task<Result<void>> AIAPIKeychain::save(QString key, QString account)
{
    const QString trimmed = key.trimmed();
    if (trimmed.isEmpty())
        co_return co_await remove(account);
    if (!isUsableKey(trimmed))
        co_return Failure{TindrelBilingualText::pick(
            QStringLiteral("The key holds a line break or another control character. Paste the key alone."),
            QString::fromUtf8("密钥中含有换行符或其他控制字符。请只粘贴密钥本身。"))};
    auto written = co_await m_store->write(account, trimmed);
    if (!written) {
        logFailure(lcIntelligence(), QStringLiteral("store an API key"), written.error());
        co_return written;
    }
    m_cache.insert(account, trimmed);
    emit keysChanged();
    co_return {};
}

QCoro::Task<Result<void>> AIAPIKeychain::remove(QString account)
{
    auto removed = co_await m_store->remove(account);
    if (!removed) {
        logFailure(lcIntelligence(), QStringLiteral("remove an API key"), removed.error());
        co_return removed;
    }
    if (m_cache.remove(account) > 0)
        emit keysChanged();
    co_return {};
}

#include "moc_AIAPIKeychain.cpp"
