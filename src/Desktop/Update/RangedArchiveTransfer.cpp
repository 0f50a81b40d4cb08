#include "Desktop/Update/RangedArchiveTransfer.h"

#include "Platform/AppPaths.h"

#include <QtCore/QFileInfo>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>

namespace {

bool isRetryable(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::InternalServerError:
    case QNetworkReply::ServiceUnavailableError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::UnknownServerError:
        return true;
    default:
        return false;
    }
}

} // namespace

RangedArchiveTransfer::RangedArchiveTransfer(QNetworkAccessManager *network, Options options, QObject *parent)
    : QObject(parent)
    , m_network(network)
    , m_options(std::move(options))
    , m_file(m_options.target)
{
}

RangedArchiveTransfer::~RangedArchiveTransfer()
{
    const auto replies = m_active.keys();
    m_active.clear();
    for (QNetworkReply *reply : replies) {
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

QSet<qint64> RangedArchiveTransfer::savedChunks(const QString &journal, const QString &target, qint64 size)
{
    QSet<qint64> saved;
    QFile file(journal);
    if (QFileInfo(target).size() != size || !file.open(QIODevice::ReadOnly))
        return saved;
    const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    if (object.value(QLatin1String("size")).toInteger() != size
        || object.value(QLatin1String("chunkSize")).toInteger() != chunkSize)
        return saved;
    for (const QJsonValue &value : object.value(QLatin1String("chunks")).toArray()) {
        const qint64 start = value.toInteger(-1);
        if (start >= 0 && start < size && start % chunkSize == 0)
            saved.insert(start);
    }
    return saved;
}

qint64 RangedArchiveTransfer::bytesPresent(const QSet<qint64> &saved, qint64 size)
{
    qint64 present = 0;
    for (qint64 start : saved)
        present += std::min(size - start, chunkSize);
    return present;
}

void RangedArchiveTransfer::start()
{
    m_saved = savedChunks(m_options.journal, m_options.target, m_options.size);
    m_present = bytesPresent(m_saved, m_options.size);
    for (qint64 start = 0; start < m_options.size; start += chunkSize)
        if (!m_saved.contains(start))
            m_pending.append(start);
    if (m_pending.isEmpty()) {
        report();
        finish();
        return;
    }
    if (!m_file.open(QIODevice::ReadWrite) || !m_file.resize(m_options.size)) {
        fail(UpdateArchiveError::fileSystem);
        return;
    }
    m_file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (m_options.meter)
        m_options.meter->setLimit(m_options.connections);
    report();
    for (int lane = 0; lane < std::max(m_options.connections, 1) && !m_pending.isEmpty(); ++lane)
        launchNext();
}

void RangedArchiveTransfer::cancel()
{
    fail(UpdateArchiveError::cancelled);
}

void RangedArchiveTransfer::launchNext()
{
    if (m_pending.isEmpty() || m_finished)
        return;
    const qint64 start = m_pending.takeFirst();
    request({start, std::min(chunkSize, m_options.size - start)});
}

void RangedArchiveTransfer::request(Chunk chunk)
{
    QNetworkRequest request(m_options.url);
    request.setRawHeader("Range", QStringLiteral("bytes=%1-%2").arg(chunk.start).arg(chunk.start + chunk.length - 1).toLatin1());
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setTransferTimeout(60'000);
    request.setSslConfiguration(m_options.tls);
    QNetworkReply *reply = m_network->get(request);
    chunk.written = 0;
    chunk.validated = false;
    m_active.insert(reply, chunk);
    if (m_options.meter)
        m_options.meter->beginRequest();
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] { onReadyRead(reply); });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { onFinished(reply); });
}

bool RangedArchiveTransfer::validate(QNetworkReply *reply, const Chunk &chunk) const
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == 200)
        return chunk.start == 0 && chunk.length == m_options.size;
    if (status != 206)
        return false;
    static const QRegularExpression range(QStringLiteral("^bytes (\\d+)-(\\d+)/(\\d+|\\*)$"));
    const auto match = range.match(QString::fromLatin1(reply->rawHeader("Content-Range")));
    return match.hasMatch() && match.captured(1).toLongLong() == chunk.start
        && match.captured(2).toLongLong() == chunk.start + chunk.length - 1
        && (match.captured(3) == QLatin1String("*") || match.captured(3).toLongLong() == m_options.size);
}

void RangedArchiveTransfer::onReadyRead(QNetworkReply *reply)
{
    auto found = m_active.find(reply);
    if (found == m_active.end())
        return;
    Chunk &chunk = *found;
    if (!chunk.validated) {
        if (!validate(reply, chunk)) {
            fail(UpdateArchiveError::invalidResponse);
            return;
        }
        chunk.validated = true;
    }
    const QByteArray data = reply->readAll();
    if (chunk.written + data.size() > chunk.length) {
        fail(UpdateArchiveError::invalidResponse);
        return;
    }
    if (!m_file.seek(chunk.start + chunk.written) || m_file.write(data) != data.size()) {
        fail(UpdateArchiveError::fileSystem);
        return;
    }
    chunk.written += data.size();
    m_present += data.size();
    if (m_options.meter)
        m_options.meter->receive(data.size());
    report();
}

void RangedArchiveTransfer::onFinished(QNetworkReply *reply)
{
    reply->deleteLater();
    auto found = m_active.find(reply);
    if (found == m_active.end())
        return;
    if (reply->error() == QNetworkReply::NoError && reply->bytesAvailable() > 0)
        onReadyRead(reply);
    found = m_active.find(reply);
    if (found == m_active.end())
        return;
    Chunk chunk = *found;
    m_active.erase(found);
    if (m_options.meter)
        m_options.meter->endRequest();
    const bool complete = reply->error() == QNetworkReply::NoError && chunk.written == chunk.length;
    if (!complete) {
        m_present -= chunk.written;
        const bool retryable = reply->error() == QNetworkReply::NoError || isRetryable(reply->error());
        if (!retryable || chunk.attempt >= m_options.retries) {
            fail(reply->error() == QNetworkReply::NoError ? UpdateArchiveError::invalidResponse
                                                          : UpdateArchiveError::transferFailed);
            return;
        }
        ++chunk.attempt;
        request(chunk);
        return;
    }
    m_saved.insert(chunk.start);
    if (!m_file.flush() || !writeJournal()) {
        fail(UpdateArchiveError::fileSystem);
        return;
    }
    if (m_pending.isEmpty() && m_active.isEmpty())
        finish();
    else
        launchNext();
}

bool RangedArchiveTransfer::writeJournal()
{
    QJsonArray chunks;
    QList<qint64> starts(m_saved.begin(), m_saved.end());
    std::sort(starts.begin(), starts.end());
    for (qint64 start : starts)
        chunks.append(start);
    const QJsonObject object{{QStringLiteral("size"), m_options.size},
                             {QStringLiteral("chunkSize"), chunkSize},
                             {QStringLiteral("chunks"), chunks}};
    return AppPaths::writeFileAtomically(m_options.journal, QJsonDocument(object).toJson(QJsonDocument::Compact)).hasValue();
}

void RangedArchiveTransfer::report()
{
    if (m_options.meter)
        m_options.meter->setProgress(m_present, m_options.size);
}

void RangedArchiveTransfer::fail(UpdateArchiveError error)
{
    if (m_finished)
        return;
    m_error = error;
    const auto replies = m_active.keys();
    m_active.clear();
    for (QNetworkReply *reply : replies) {
        reply->disconnect(this);
        reply->abort();
        if (m_options.meter)
            m_options.meter->endRequest();
    }
    finish();
}

void RangedArchiveTransfer::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    m_file.close();
    Q_EMIT finished();
}

#include "moc_RangedArchiveTransfer.cpp"
