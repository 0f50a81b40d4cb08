#pragma once

#include "Intelligence/Models/AIModelError.h"
#include "Intelligence/Models/AIModelTransport.h"
#include "Intelligence/Models/AIStorageUsage.h"
#include "Intelligence/Models/InstalledAIModel.h"
#include "Intelligence/Models/LocalAIDownloadPolicy.h"
#include "Intelligence/Models/LocalAIModelManifest.h"
#include "Intelligence/Models/LocalAIPreferences.h"
#include "Platform/Result.h"

#include <QCoro/QCoroTask>

#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <functional>
#include <memory>
#include <optional>

class CancellationToken;
class Clock;
class DownloadMeter;

template<class T>
using AIModelResult = Result<T, AIModelError>;
using AIModelStatus = Result<void, AIModelError>;

/**
 * One folder tree of AI data and every file operation on it: resumable ranged downloads into
 * Cache/<id>-<version>.partial, imports, verification by size and SHA-256, the one-step commit
 * into Models/<id>, listing, removal, the preferences file, usage figures and update archives.
 *
 * Lives on the main thread; its long operations are coroutines that interleave only where they
 * wait (the network, hashing and journal writes on worker threads, back-off, callbacks).
 */
class LocalAIStorage
{
public:
    static constexpr qint64 chunkSize = 4'194'304;
    static constexpr qint64 freeSpaceMargin = 33'554'432;
    static constexpr qint64 largestUpdateArchive = 838'860'800;

    using AvailableBytes = std::function<AIModelResult<qint64>()>;
    /** (completed bytes, total bytes, a file is being verified), on the main thread. */
    using Progress = std::function<void(qint64 completed, qint64 total, bool verifying)>;
    using BeforeCommit = std::function<QCoro::Task<AIModelStatus>()>;
    /** Whether the runtime can load the model files in a folder (its config, tokenizer and weights). */
    using CheckFolder = std::function<QCoro::Task<AIModelStatus>(QString folder)>;
    using Token = std::shared_ptr<CancellationToken>;

    /**
     * `root` is standardised once: its parent is resolved (a linked home folder is common), the
     * root itself and everything below it must be real folders. `releaseHost` is the only host
     * update archives may come from.
     */
    LocalAIStorage(QString root, AIModelTransport transport, std::shared_ptr<Clock> clock,
                   AvailableBytes availableBytes = {}, QString releaseHost = {});

    /** "AI" in the application's folder. */
    [[nodiscard]] static QString defaultRoot();
    /** "Updates" beside the AI folder. */
    [[nodiscard]] static QString defaultUpdatesRoot();
    /** The release host the build was configured with. */
    [[nodiscard]] static QString builtInReleaseHost();
    [[nodiscard]] const QString &root() const { return m_root; }
    [[nodiscard]] const AIModelTransport &transport() const { return m_transport; }

    // Models
    QCoro::Task<AIModelResult<InstalledAIModel>> install(LocalAIModelManifest manifest, LocalAIDownloadPolicy policy,
                                                         std::shared_ptr<DownloadMeter> meter, BeforeCommit beforeCommit,
                                                         Progress progress, Token cancellation);
    /**
     * Copies the student's own folder of `manifest`'s files (names and exact sizes), hashes each
     * copy and pins the digests `manifest` leaves unset; `checkFolder` then runs on the copy.
     */
    QCoro::Task<AIModelResult<InstalledAIModel>> importModel(LocalAIModelManifest manifest, QString folder,
                                                             BeforeCommit beforeCommit, Progress progress,
                                                             Token cancellation, CheckFolder checkFolder = {});
    /** The verified installed copy of `id` (every byte re-hashed), nothing when it has no folder. */
    QCoro::Task<AIModelResult<std::optional<InstalledAIModel>>> installed(QString id, Token cancellation = {});
    /** The ids of every folder under Models, by name. */
    [[nodiscard]] AIModelResult<QStringList> installedIDs();
    /** The manifest an installed folder holds, read as it stands: no file is verified. */
    [[nodiscard]] AIModelResult<LocalAIModelManifest> storedManifest(const QString &id);
    [[nodiscard]] AIModelResult<bool> hasPartial(const LocalAIModelManifest &manifest);
    [[nodiscard]] AIModelStatus removePartial(const LocalAIModelManifest &manifest);
    [[nodiscard]] AIModelStatus deleteModel(const QString &id);
    [[nodiscard]] AIModelStatus clearCache();
    [[nodiscard]] AIModelResult<LocalAIPreferences> preferences();
    [[nodiscard]] AIModelStatus savePreferences(const LocalAIPreferences &preferences);
    [[nodiscard]] AIModelResult<AIStorageUsage> usage();
    /** The free bytes a download may use: the override when given, else the volume's. */
    [[nodiscard]] AIModelResult<qint64> freeSpace() const;
    /** Remaining bytes, one chunk in flight per connection (capped at the remaining bytes) and 32 MiB. */
    [[nodiscard]] static qint64 requiredFreeSpace(qint64 remaining, int connections);

    // Ranged transfer
    [[nodiscard]] static qint64 rangeLength(const LocalAIModelFile &file, qint64 start);
    /** The chunk starts already saved in `output`, per its journal (made when missing). */
    [[nodiscard]] AIModelResult<QSet<qint64>> prepareRanges(const LocalAIModelFile &file, const QString &output,
                                                           const QString &staging);
    /**
     * Fetches every unsaved chunk straight into `output` and journals the whole ones, each only
     * once the output's bytes are on the disk; returns the connection count in force at the end.
     */
    QCoro::Task<AIModelResult<int>> transferRanges(LocalAIModelFile file, QString output, QString staging,
                                                   QSet<qint64> saved, int connections, int retryLimit,
                                                   std::shared_ptr<DownloadMeter> meter,
                                                   std::function<void(qint64 done)> progress, Token cancellation);
    /**
     * One range written into `output` at its offset, with its retries; the caller journals it.
     * The range's length on success.
     */
    QCoro::Task<AIModelResult<qint64>> receiveRange(LocalAIModelFile file, qint64 start, QString output, int retries,
                                                    std::shared_ptr<DownloadMeter> meter, Token cancellation);
    /** The seven transient URL errors. */
    [[nodiscard]] static bool isRetryable(const AIModelError &error);
    /** No server to be found: no name lookup, no network. */
    [[nodiscard]] static bool isUnreachable(const AIModelError &error);
    [[nodiscard]] AIModelResult<QString> journalURL(const LocalAIModelFile &file, const QString &staging) const;

    // Update archives
    [[nodiscard]] static bool allowsUpdateArchive(const QUrl &url, qint64 size, const QString &releaseHost);
    [[nodiscard]] bool allowsUpdateArchive(const QUrl &url, qint64 size) const;
    QCoro::Task<AIModelResult<QString>> fetchUpdateArchive(QUrl url, qint64 size, QString version,
                                                           LocalAIDownloadPolicy policy,
                                                           std::shared_ptr<DownloadMeter> meter, Token cancellation);
    [[nodiscard]] AIModelStatus removePartialUpdateArchive(const QUrl &url, qint64 size, const QString &version);
    [[nodiscard]] AIModelStatus discardDeliveredUpdateArchive(const QString &file);
    [[nodiscard]] static QString updateArchiveName(const QUrl &url, qint64 size, const QString &version);

    // Path guards
    /** Creates the root and "Models", "Cache", "State"; refuses a linked root. */
    [[nodiscard]] AIModelStatus prepare();
    [[nodiscard]] AIModelResult<QString> directory(const QString &name);
    /** `folder`/`name` for a safe name that does not resolve through a link; need not exist. */
    [[nodiscard]] AIModelResult<QString> checkedChild(const QString &folder, const QString &name) const;
    /** 0 when nothing is there. */
    [[nodiscard]] static AIModelResult<qint64> sizeOfFile(const QString &path);

private:
    /** An installed model's folder under "Models", after `prepare`; need not exist. */
    [[nodiscard]] AIModelResult<QString> modelFolder(const QString &id);
    /** The manifest in an installed model's `folder`, which must name `id`: read, not validated. */
    [[nodiscard]] AIModelResult<LocalAIModelManifest> manifestIn(const QString &folder, const QString &id);
    QCoro::Task<AIModelStatus> verifyFile(LocalAIModelFile file, QString path, Token cancellation);
    /** The file's SHA-256 in lower-case hex, read on a worker thread. */
    QCoro::Task<AIModelResult<QString>> hashFile(QString path, Token cancellation);
    QCoro::Task<AIModelResult<InstalledAIModel>> commit(LocalAIModelManifest manifest, QString staging,
                                                        BeforeCommit beforeCommit, Token cancellation);
    QCoro::Task<bool> backOff(double seconds, Token cancellation);
    [[nodiscard]] AIModelResult<qint64> directorySize(const QString &folder) const;
    [[nodiscard]] AIModelResult<QString> stagingFolder(const LocalAIModelManifest &manifest);
    [[nodiscard]] AIModelResult<QString> updateArchiveStaging(const QUrl &url, qint64 size, const QString &version);

    QString m_root;
    AIModelTransport m_transport;
    std::shared_ptr<Clock> m_clock;
    AvailableBytes m_availableBytes;
    QString m_releaseHost;
};
