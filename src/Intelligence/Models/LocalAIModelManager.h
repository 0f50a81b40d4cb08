#pragma once

#include "Intelligence/Models/AIStorageUsage.h"
#include "Intelligence/Models/DownloadProxyResolver.h"
#include "Intelligence/Models/InstalledAIModel.h"
#include "Intelligence/Models/LocalAIModelHolder.h"
#include "Intelligence/Models/LocalAIModelManifest.h"
#include "Intelligence/Models/LocalAIModelState.h"
#include "Intelligence/Models/LocalAIPreferences.h"
#include "Platform/Date.h"

#include <QCoro/QCoroTask>

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QUrl>
#include <QtNetwork/QSslCertificate>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class Clock;
class DownloadMonitor;
class LocalAIStorage;
class TypedDefaults;

/**
 * What every screen and the AI facade see of the local models: the catalogue's models and the
 * folders the student imported as models of their own, their verified installed copies, what each
 * is doing, the selection, disk usage and whether a newer revision was published. One instance for the process, on the main thread;
 * nothing here throws at its callers: failures become a model state or `errorMessage`.
 */
class LocalAIModelManager : public QObject
{
    Q_OBJECT

public:
    struct Options
    {
        QList<LocalAIModelManifest> models;
        QList<LocalAIModelManifest> alternatives;
        /** Absent: nothing is persisted and downloads use one connection without retries. */
        std::shared_ptr<TypedDefaults> downloadDefaults;
        /** The release list asked by the update check. */
        QUrl releaseListURL;
        /** Certificate authorities trusted besides the system's (tests). */
        QList<QSslCertificate> extraAuthorities;
        /** What the update check's proxy decision may read of the machine. */
        DownloadProxyResolver::Surroundings proxySurroundings;
    };

    static inline const QString targetVersionsKey = QStringLiteral("tindrel.modelDownloads.targetVersions");
    static inline const QString resumeKey = QStringLiteral("tindrel.modelDownloads.resume");

    LocalAIModelManager(std::shared_ptr<LocalAIStorage> storage, std::shared_ptr<Clock> clock, LocalAIModelHolder *runtime,
                        Options options, QObject *parent = nullptr);
    ~LocalAIModelManager() override;

    /** The catalogue's models and previous version, the standard defaults and the built-in release list. */
    [[nodiscard]] static Options standardOptions(std::shared_ptr<TypedDefaults> defaults);
    [[nodiscard]] static QUrl builtInReleaseListURL();

    /** The catalogue's models, then the folders the student imported as models of their own. */
    [[nodiscard]] const QList<LocalAIModelManifest> &models() const { return m_models; }
    /** Whether `id` is a model imported from a folder of the student's own, not one of the catalogue's. */
    [[nodiscard]] bool isImportedModel(const QString &id) const;
    /** A folder import is being read before its files are copied. */
    [[nodiscard]] bool isInspectingFolder() const { return m_inspecting; }
    [[nodiscard]] const QHash<QString, LocalAIModelState> &states() const { return m_states; }
    [[nodiscard]] std::optional<LocalAIModelState> state(const QString &id) const;
    [[nodiscard]] const QHash<QString, InstalledAIModel> &installedModels() const { return m_installed; }
    [[nodiscard]] DownloadMonitor *downloadMonitor(const QString &id) const { return m_monitors.value(id); }
    [[nodiscard]] const QHash<QString, LocalAIModelManifest> &downloadTargets() const { return m_targets; }
    [[nodiscard]] const LocalAIPreferences &preferences() const { return m_preferences; }
    [[nodiscard]] AIStorageUsage storageUsage() const { return m_usage; }
    [[nodiscard]] const std::optional<QString> &errorMessage() const { return m_errorMessage; }
    [[nodiscard]] bool isRefreshing() const { return m_refreshing; }
    [[nodiscard]] bool isRemoving() const { return m_removing; }
    [[nodiscard]] bool isCheckingUpdates() const { return m_checkingUpdates; }
    [[nodiscard]] std::optional<qint64> latestRemoteRevision() const { return m_latestRemoteRevision; }
    [[nodiscard]] std::optional<Date> lastUpdateCheckDate() const { return m_lastUpdateCheck; }
    [[nodiscard]] bool isRunning(const QString &id) const { return m_operations.contains(id); }

    /** The installed model a local request uses; the argument does not change the choice. */
    [[nodiscard]] std::optional<InstalledAIModel> modelForRequest(bool needsEnhancedUnderstanding = false) const;
    [[nodiscard]] QList<LocalAIModelManifest> variants(const LocalAIModelManifest &model) const;
    [[nodiscard]] bool hasRemoteNewerModel(const std::optional<LocalAIModelManifest> &installed) const;
    [[nodiscard]] LocalAIModelManifest target(const LocalAIModelManifest &model) const;
    [[nodiscard]] LocalAIModelState idleState(const LocalAIModelManifest &model) const;

    /** Rebuilds the published state from disk; refused while anything else runs. */
    QCoro::Task<> refreshModels();
    /** A refresh, then the interrupted downloads continue. */
    QCoro::Task<> restoreDownloads();

    void download(const LocalAIModelManifest &manifest);
    void importModel(const LocalAIModelManifest &manifest, const QString &folder);
    /**
     * Imports a model folder. One holding `catalogue`'s files at their exact sizes becomes that
     * model; any other folder the runtime can load becomes a model of its own, named from the
     * folder, its digests pinned at import. A folder the runtime cannot load is refused with the
     * first thing it does not support, in `errorMessage`.
     */
    void importFolder(const QString &folder, const std::optional<LocalAIModelManifest> &catalogue = std::nullopt);
    /** The manifest an import of `folder` as a model of its own is made with (digests unset). */
    [[nodiscard]] static LocalAIModelManifest manifestForFolder(const QString &folder, const LocalAIModelFolder &found,
                                                                const QString &id);
    void retryInterruptedDownloads();
    QCoro::Task<> pauseDownload(QString id);
    void resumeDownload(const QString &id);
    QCoro::Task<> cancelDownload(QString id);
    QCoro::Task<> deleteModel(QString id);
    QCoro::Task<> clearCache();

    /** Reads the release list for the highest published model revision; silent on failure. */
    QCoro::Task<> checkForModelUpdates();
    /** "mini-minicpm5-v<n>-hybrid" gives n. */
    [[nodiscard]] static std::optional<qint64> parseModelReleaseRevision(const QString &tag);

Q_SIGNALS:
    void statesChanged();
    void installedModelsChanged();
    void downloadMonitorsChanged();
    void downloadTargetsChanged();
    void preferencesChanged();
    void storageUsageChanged();
    void errorMessageChanged();
    void activityChanged();
    void updateCheckChanged();
    /** The list of models changed: a folder was imported as a model of its own, or one was deleted. */
    void modelsChanged();

private:
    struct Operation;

    void setState(const QString &id, const LocalAIModelState &state);
    void setInstalled(const QString &id, const std::optional<InstalledAIModel> &model);
    void setError(const std::optional<QString> &message);
    void setUsage(const AIStorageUsage &usage);
    void remember(const std::optional<LocalAIModelManifest> &manifest, const QString &id, bool persist);
    [[nodiscard]] bool accepts(const InstalledAIModel &installed, const LocalAIModelManifest &model) const;
    [[nodiscard]] const LocalAIModelManifest *catalogueModel(const QString &id) const;
    void trackDownload(const QString &id, bool resume);
    [[nodiscard]] QStringList resumeList() const;
    void startInstallation(const LocalAIModelManifest &manifest, const std::optional<QString> &folder);
    QCoro::Task<> runInstallation(LocalAIModelManifest manifest, std::optional<QString> folder,
                                  std::shared_ptr<Operation> operation);
    QCoro::Task<> stop(QString id);
    QCoro::Task<> runFolderImport(QString folder);
    void setImported(QList<LocalAIModelManifest> imported);
    [[nodiscard]] QString freeImportID(const QString &name) const;
    QCoro::Task<> unloadRuntime();
    void refreshUsage();

    std::shared_ptr<LocalAIStorage> m_storage;
    std::shared_ptr<Clock> m_clock;
    LocalAIModelHolder *m_runtime;
    Options m_options;
    QList<LocalAIModelManifest> m_imported;
    QList<LocalAIModelManifest> m_models;
    bool m_inspecting = false;
    QHash<QString, LocalAIModelState> m_states;
    QHash<QString, InstalledAIModel> m_installed;
    QHash<QString, DownloadMonitor *> m_monitors;
    QHash<QString, LocalAIModelManifest> m_targets;
    LocalAIPreferences m_preferences;
    AIStorageUsage m_usage;
    std::optional<QString> m_errorMessage;
    bool m_refreshing = false;
    bool m_removing = false;
    bool m_checkingUpdates = false;
    std::optional<qint64> m_latestRemoteRevision;
    std::optional<Date> m_lastUpdateCheck;
    QHash<QString, std::shared_ptr<Operation>> m_operations;
    /** How many commands are stopping each model's operation (they may overlap). */
    QHash<QString, int> m_stopping;
};
