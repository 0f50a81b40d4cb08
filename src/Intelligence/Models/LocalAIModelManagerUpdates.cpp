// The model release check: the highest model revision among the repository's published releases.
#include "Intelligence/Models/LocalAIModelManager.h"

#include "Intelligence/Models/CompletionSignal.h"
#include "Intelligence/Models/DownloadProxyResolver.h"
#include "Platform/Clock.h"
#include "Platform/TypedDefaults.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QPointer>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QSslConfiguration>

#include <QCoro/QCoroFuture>

using namespace Qt::StringLiterals;

std::optional<qint64> LocalAIModelManager::parseModelReleaseRevision(const QString &tag)
{
    const QString prefix = u"mini-minicpm5-v"_s, suffix = u"-hybrid"_s;
    if (!tag.startsWith(prefix) || !tag.endsWith(suffix) || tag.size() <= prefix.size() + suffix.size())
        return std::nullopt;
    const QStringView text = QStringView(tag).mid(prefix.size(), tag.size() - prefix.size() - suffix.size());
    QStringView digits = text;
    if (digits.startsWith(u'+') || digits.startsWith(u'-'))
        digits = digits.mid(1);
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

QCoro::Task<> LocalAIModelManager::checkForModelUpdates()
{
    if (m_checkingUpdates)
        co_return;
    QPointer<LocalAIModelManager> self(this);
    m_checkingUpdates = true;
    Q_EMIT updateCheckChanged();
    const QUrl url = m_options.releaseListURL;
    if (!url.isValid() || url.scheme() != u"https"_s) {
        m_checkingUpdates = false;
        Q_EMIT updateCheckChanged();
        co_return;
    }
    // The download proxy when there is one. Its decision may probe local ports, so it is taken on
    // a worker, through a settings object of the worker's own over the same file.
    std::optional<QNetworkProxy> proxy;
    if (m_options.downloadDefaults) {
        const auto decide = [file = m_options.downloadDefaults->filePath(), surroundings = m_options.proxySurroundings] {
            return DownloadProxyResolver::resolve(TypedDefaults(file), surroundings);
        };
        QFuture<ResolvedDownloadProxy> deciding = QtConcurrent::run(decide);
        const ResolvedDownloadProxy decided = co_await deciding;
        if (!self)
            co_return;
        proxy = decided.proxy;
    }
    // A loader of its own per check: no cookies, no cache.
    QNetworkAccessManager network;
    network.setCookieJar(nullptr);
    DownloadProxyResolver::route(network, proxy);
    QNetworkRequest request(url);
    request.setRawHeader("Accept", "application/vnd.github+json");
    request.setRawHeader("User-Agent", "Tindrel");
    request.setTransferTimeout(15'000);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    if (!m_options.extraAuthorities.isEmpty()) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.addCaCertificates(m_options.extraAuthorities);
        request.setSslConfiguration(tls);
    }
    std::unique_ptr<QNetworkReply> reply(network.get(request));
    CompletionSignal finished;
    QObject::connect(reply.get(), &QNetworkReply::finished, &finished, &CompletionSignal::fire);
    while (!reply->isFinished())
        co_await finished.wait();
    if (!self)
        co_return;
    const QByteArray body = reply->readAll();
    const bool ok = reply->error() == QNetworkReply::NoError
        && reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
    QJsonParseError parse{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &parse);
    const QJsonArray releases = document.array();
    const bool shaped = ok && parse.error == QJsonParseError::NoError && document.isArray()
        && std::all_of(releases.begin(), releases.end(), [](const QJsonValue &v) { return v.isObject(); });
    if (shaped) {
        std::optional<qint64> best;
        for (const QJsonValue &value : releases) {
            const QJsonObject release = value.toObject();
            if (release.value(u"draft"_s).toBool(false) || !release.value(u"tag_name"_s).isString())
                continue;
            const auto revision = parseModelReleaseRevision(release.value(u"tag_name"_s).toString());
            if (revision)
                best = best ? std::max(*best, *revision) : *revision;
        }
        m_latestRemoteRevision = best;
        m_lastUpdateCheck = m_clock->now();
    }
    m_checkingUpdates = false;
    Q_EMIT updateCheckChanged();
}
