#pragma once

#include "Intelligence/Models/LocalAIModelManifest.h"
#include "Intelligence/Settings/IntelligenceSettingsServices.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtCore/QUuid>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

#include <qcoro/qcorotask.h>

#include "Intelligence/Models/DownloadMonitor.h"

/**
 * The AI settings page: the priority mode, the on-device and local back-ends, the remote profiles
 * with their connection tests, each local model's row, the pending confirmation, the download
 * route, the newer-model notice, the cache and the web-search keys. Page state lives as long as
 * the page; what it changes goes to the manager, the back-end store, the defaults and the keyring.
 */
class IntelligenceSettingsModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(IntelligenceSettingsServices *services READ services WRITE setServices NOTIFY changed)
    Q_PROPERTY(QString priorityMode READ priorityMode WRITE setPriorityMode NOTIFY changed)
    Q_PROPERTY(QString appleTitle READ appleTitle NOTIFY changed)
    Q_PROPERTY(QString appleSubtitle READ appleSubtitle NOTIFY changed)
    Q_PROPERTY(bool appleReady READ appleReady NOTIFY changed)
    Q_PROPERTY(bool appleActive READ appleActive NOTIFY changed)
    Q_PROPERTY(bool localActive READ localActive NOTIFY changed)
    Q_PROPERTY(bool localReady READ localReady NOTIFY changed)
    Q_PROPERTY(QString localStatus READ localStatus NOTIFY changed)
    Q_PROPERTY(QUrl homeFolder READ homeFolder CONSTANT)
    Q_PROPERTY(QVariantList profiles READ profiles NOTIFY changed)
    Q_PROPERTY(QVariantList models READ models NOTIFY changed)
    Q_PROPERTY(bool hasConfirmation READ hasConfirmation NOTIFY confirmationChanged)
    Q_PROPERTY(QString confirmationTitle READ confirmationTitle NOTIFY confirmationChanged)
    Q_PROPERTY(QString confirmationMessage READ confirmationMessage NOTIFY confirmationChanged)
    Q_PROPERTY(QString confirmationButton READ confirmationButton NOTIFY confirmationChanged)
    Q_PROPERTY(bool confirmationDestructive READ confirmationDestructive NOTIFY confirmationChanged)
    Q_PROPERTY(QString routeText READ routeText NOTIFY changed)
    /** Where the AI requests are processed: this computer, or the remote service they are sent to. */
    Q_PROPERTY(QString processingPlace READ processingPlace NOTIFY changed)
    Q_PROPERTY(QString newerModelNotice READ newerModelNotice NOTIFY changed)
    Q_PROPERTY(QString cacheText READ cacheText NOTIFY changed)
    Q_PROPERTY(bool canClearCache READ canClearCache NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
    Q_PROPERTY(QString googleAPIKey READ googleAPIKey WRITE setGoogleAPIKey NOTIFY keysChanged)
    Q_PROPERTY(QString googleCX READ googleCX WRITE setGoogleCX NOTIFY keysChanged)
    Q_PROPERTY(QString tavilyAPIKey READ tavilyAPIKey WRITE setTavilyAPIKey NOTIFY keysChanged)
    Q_PROPERTY(QString braveAPIKey READ braveAPIKey WRITE setBraveAPIKey NOTIFY keysChanged)
    Q_PROPERTY(QString activityModelID READ activityModelID WRITE setActivityModelID NOTIFY changed)
    /** Whether the page is on screen: each coming on screen runs the page's steps, leaving stops them. */
    Q_PROPERTY(bool onScreen READ onScreen WRITE setOnScreen NOTIFY onScreenChanged)

public:
    explicit IntelligenceSettingsModel(QObject *parent = nullptr);

    enum class ConfirmationKind { remove, cancel, replace };

    [[nodiscard]] IntelligenceSettingsServices *services() const { return m_services; }
    void setServices(IntelligenceSettingsServices *services);

    [[nodiscard]] QString priorityMode() const;
    void setPriorityMode(const QString &mode);
    [[nodiscard]] QString appleTitle() const;
    [[nodiscard]] QString appleSubtitle() const;
    [[nodiscard]] bool appleReady() const;
    [[nodiscard]] bool appleActive() const;
    [[nodiscard]] bool localActive() const;
    /** An installed model is there for local requests: only then can the local engine be chosen. */
    [[nodiscard]] bool localReady() const;
    /** What the local engine's line says when it cannot be used yet; empty when it can. */
    [[nodiscard]] QString localStatus() const;
    /** Where "Import Folder…" starts. */
    [[nodiscard]] static QUrl homeFolder();
    [[nodiscard]] QVariantList profiles() const;
    [[nodiscard]] QVariantList models() const;
    [[nodiscard]] bool hasConfirmation() const { return m_confirmation.has_value(); }
    [[nodiscard]] QString confirmationTitle() const;
    [[nodiscard]] QString confirmationMessage() const;
    [[nodiscard]] QString confirmationButton() const;
    [[nodiscard]] bool confirmationDestructive() const;
    [[nodiscard]] QString routeText() const;
    [[nodiscard]] QString processingPlace() const;
    [[nodiscard]] QString newerModelNotice() const;
    [[nodiscard]] QString cacheText() const;
    [[nodiscard]] bool canClearCache() const;
    [[nodiscard]] QString errorMessage() const;
    [[nodiscard]] QString googleAPIKey() const { return m_keys.value(0); }
    [[nodiscard]] QString googleCX() const { return m_keys.value(1); }
    [[nodiscard]] QString tavilyAPIKey() const { return m_keys.value(2); }
    [[nodiscard]] QString braveAPIKey() const { return m_keys.value(3); }
    void setGoogleAPIKey(const QString &value) { storeKey(0, value); }
    void setGoogleCX(const QString &value) { storeKey(1, value); }
    void setTavilyAPIKey(const QString &value) { storeKey(2, value); }
    void setBraveAPIKey(const QString &value) { storeKey(3, value); }
    [[nodiscard]] QString activityModelID() const { return m_activityModelID; }
    void setActivityModelID(const QString &id);

    [[nodiscard]] bool onScreen() const { return m_onScreen; }
    void setOnScreen(bool onScreen);
    /** Whether the steps of the page's latest showing are still under way. */
    [[nodiscard]] bool isAppearing() const { return m_appearing; }

    Q_INVOKABLE void useApple();
    Q_INVOKABLE void useLocal();
    Q_INVOKABLE void useProfile(const QString &id);
    Q_INVOKABLE void deleteProfile(const QString &id);
    Q_INVOKABLE void testProfile(const QString &id);
    /** The key the editor starts from: the stored one, or empty. */
    Q_INVOKABLE QString storedKey(const QString &id) const;

    Q_INVOKABLE void chooseVersion(const QString &modelID, const QString &version);
    Q_INVOKABLE void install(const QString &modelID);
    Q_INVOKABLE void pause(const QString &modelID);
    Q_INVOKABLE void resume(const QString &modelID);
    Q_INVOKABLE void requestCancel(const QString &modelID);
    Q_INVOKABLE void cancelVerifying(const QString &modelID);
    Q_INVOKABLE void requestDelete(const QString &modelID);
    /** The folder picker opens for this model; its answer comes back through the two below. */
    Q_INVOKABLE void beginImport(const QString &modelID);
    Q_INVOKABLE void importChosen(const QUrl &folder);
    Q_INVOKABLE void importFailed(const QString &message);
    Q_INVOKABLE void confirm();
    Q_INVOKABLE void dismissConfirmation();
    Q_INVOKABLE void clearCache();
    [[nodiscard]] Q_INVOKABLE DownloadMonitor *monitor(const QString &modelID) const;

    /** The platform's byte count in decimal units, as files are counted. */
    [[nodiscard]] static QString formatted(qint64 bytes);
    /** The shown manifest for a catalogue model: the download being fetched while locked, else the chosen version. */
    [[nodiscard]] LocalAIModelManifest shownManifest(const LocalAIModelManifest &primary) const;

Q_SIGNALS:
    void changed();
    void confirmationChanged();
    void keysChanged();
    void onScreenChanged();
    /** The steps of a showing ran to their end (not when the page left the screen first). */
    void appeared();
    /** The folder picker is to open. */
    void importRequested();

private:
    struct Confirmation
    {
        ConfirmationKind kind;
        LocalAIModelManifest manifest;
    };

    void connectParts();
    void startShowing(quint64 showing);
    QCoro::Task<> appearSteps(quint64 showing);
    [[nodiscard]] bool isShowing(quint64 showing) const { return m_onScreen && m_showing == showing; }
    void loadKeys();
    void storeKey(int index, const QString &value);
    [[nodiscard]] const LocalAIModelManifest *primary(const QString &id) const;
    [[nodiscard]] bool isLocked(const QString &id) const;
    [[nodiscard]] QVariantMap modelRow(const LocalAIModelManifest &primary) const;
    void setConfirmation(std::optional<Confirmation> confirmation);

    QPointer<IntelligenceSettingsServices> m_services;
    QList<QMetaObject::Connection> m_connections;
    QHash<QString, QString> m_selectedVersions;
    std::optional<QString> m_proxySummary;
    std::optional<QString> m_importError;
    std::optional<LocalAIModelManifest> m_importing;
    std::optional<Confirmation> m_confirmation;
    QString m_activityModelID;
    std::optional<QUuid> m_testingProfileID;
    QHash<QUuid, QString> m_testResults;
    QStringList m_keys{QString(), QString(), QString(), QString()};
    bool m_onScreen = false;
    bool m_appearing = false;
    quint64 m_showing = 0;
};
