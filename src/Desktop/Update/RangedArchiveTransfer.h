#pragma once

#include "Intelligence/Models/DownloadMeter.h"
#include "Desktop/Update/UpdateArchiveError.h"

#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QUrl>
#include <QtNetwork/QSslConfiguration>

#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

/**
 * Fetches the missing 4 MiB chunks of one file with ranged GETs over several connections at
 * once, writing each chunk in place and noting finished chunks in a journal so that a later
 * transfer resumes. Transient network errors are retried per chunk.
 */
class RangedArchiveTransfer : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 chunkSize = 4 * 1024 * 1024;

    struct Options
    {
        QUrl url;
        qint64 size = 0;
        QString target;
        QString journal;
        int connections = 1;
        int retries = 0;
        QSslConfiguration tls;
        std::shared_ptr<DownloadMeter> meter;
    };

    RangedArchiveTransfer(QNetworkAccessManager *network, Options options, QObject *parent = nullptr);
    ~RangedArchiveTransfer() override;

    /** Chunk starts the journal lists as saved, for a file of `size` bytes. */
    [[nodiscard]] static QSet<qint64> savedChunks(const QString &journal, const QString &target, qint64 size);
    /** Bytes present for those chunks. */
    [[nodiscard]] static qint64 bytesPresent(const QSet<qint64> &saved, qint64 size);

    void start();
    void cancel();
    [[nodiscard]] bool isFinished() const { return m_finished; }
    [[nodiscard]] std::optional<UpdateArchiveError> error() const { return m_error; }

Q_SIGNALS:
    void finished();

private:
    struct Chunk
    {
        qint64 start = 0;
        qint64 length = 0;
        qint64 written = 0;
        int attempt = 0;
        bool validated = false;
    };

    void launchNext();
    void request(Chunk chunk);
    void onReadyRead(QNetworkReply *reply);
    void onFinished(QNetworkReply *reply);
    bool validate(QNetworkReply *reply, const Chunk &chunk) const;
    bool writeJournal();
    void fail(UpdateArchiveError error);
    void finish();
    void report();

    QNetworkAccessManager *m_network;
    Options m_options;
    QFile m_file;
    QSet<qint64> m_saved;
    QList<qint64> m_pending;
    QHash<QNetworkReply *, Chunk> m_active;
    qint64 m_present = 0;
    bool m_finished = false;
    std::optional<UpdateArchiveError> m_error;
};
