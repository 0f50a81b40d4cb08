#pragma once

#include "ManageBac/ManageBacConnectionSnapshot.h"
#include "ManageBac/ManageBacSyncMode.h"
#include "ManageBac/Connection/ManageBacConnectionFlowState.h"
#include "ManageBac/Connection/ManageBacConnectionServices.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>


/**
 * The school-connection settings panel: the stored connection as last loaded (again on every
 * connection change), the depth of the next sync, the full-sync pages, the facts of the last sync,
 * the connection sheet to show, and disconnecting.
 */
class ManageBacSettingsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ManageBacConnectionServices *services READ services WRITE setServices NOTIFY setupChanged)

    Q_PROPERTY(bool isConnected READ isConnected NOTIFY snapshotChanged)
    Q_PROPERTY(QString schoolHost READ schoolHost NOTIFY snapshotChanged)
    /** "Last Sync" rows of {label, value}; empty when not connected. */
    Q_PROPERTY(QVariantList lastSyncRows READ lastSyncRows NOTIFY snapshotChanged)
    /** "quick" or "full"; starts at quick for every panel. */
    Q_PROPERTY(QString syncMode READ syncModeRaw WRITE setSyncModeRaw NOTIFY syncModeChanged)
    Q_PROPERTY(QString syncButtonTitle READ syncButtonTitle NOTIFY syncModeChanged)
    Q_PROPERTY(QString syncButtonSymbol READ syncButtonSymbol NOTIFY syncModeChanged)
    Q_PROPERTY(QStringList syncModeTitles READ syncModeTitles CONSTANT)
    Q_PROPERTY(bool showsFullSyncOptions READ showsFullSyncOptions NOTIFY syncModeChanged)
    Q_PROPERTY(bool syncMessages READ syncMessages WRITE setSyncMessages NOTIFY optionsChanged)
    Q_PROPERTY(bool syncTimetable READ syncTimetable WRITE setSyncTimetable NOTIFY optionsChanged)
    /** "connect", "sync" or empty: the connection sheet shown. */
    Q_PROPERTY(QString flowKind READ flowKind NOTIFY flowChanged)
    Q_PROPERTY(QString flowMode READ flowMode NOTIFY flowChanged)
    Q_PROPERTY(bool isShowingDisconnectConfirmation READ isShowingDisconnectConfirmation NOTIFY confirmationChanged)

public:
    explicit ManageBacSettingsState(QObject *parent = nullptr);
    ~ManageBacSettingsState() override;

    [[nodiscard]] ManageBacConnectionServices *services() const { return m_services; }
    void setServices(ManageBacConnectionServices *services);

    [[nodiscard]] const std::optional<ManageBacConnectionSnapshot> &snapshot() const { return m_snapshot; }
    [[nodiscard]] bool isConnected() const { return m_snapshot.has_value(); }
    [[nodiscard]] QString schoolHost() const { return m_snapshot ? m_snapshot->schoolHost : QString(); }
    [[nodiscard]] QVariantList lastSyncRows() const;
    [[nodiscard]] QString syncModeRaw() const { return m_syncMode.rawValue(); }
    void setSyncModeRaw(const QString &raw);
    [[nodiscard]] QString syncButtonTitle() const { return m_syncMode.title(); }
    [[nodiscard]] QString syncButtonSymbol() const { return m_syncMode.symbol(); }
    [[nodiscard]] QStringList syncModeTitles() const;
    [[nodiscard]] bool showsFullSyncOptions() const { return isConnected() && m_syncMode == ManageBacSyncMode::full; }
    [[nodiscard]] bool syncMessages() const;
    void setSyncMessages(bool on);
    [[nodiscard]] bool syncTimetable() const;
    void setSyncTimetable(bool on);
    [[nodiscard]] QString flowKind() const { return m_flowKind; }
    [[nodiscard]] QString flowMode() const { return m_flowMode.rawValue(); }
    [[nodiscard]] bool isShowingDisconnectConfirmation() const { return m_confirming; }

    /** "Connect Account". */
    Q_INVOKABLE void connectAccount();
    /** The sync button: the shown connection, in the chosen mode. */
    Q_INVOKABLE void syncNow();
    /** Hands the sheet what it is to sync. */
    Q_INVOKABLE void prepare(ManageBacConnectionFlowState *sheet) const;
    /** The sheet completed: shows the connection it handed back, and closes it. */
    Q_INVOKABLE void completeFlow(ManageBacConnectionFlowState *sheet);
    /** The sheet was cancelled: closes it, the shown connection stays. */
    Q_INVOKABLE void cancelFlow();
    Q_INVOKABLE void requestDisconnect();
    Q_INVOKABLE void dismissDisconnect();
    /** Forgets the stored connection and the site's sign-in; imported data stays. */
    Q_INVOKABLE void disconnect();
    /** Loads the stored connection again. */
    Q_INVOKABLE void reload();

Q_SIGNALS:
    void setupChanged();
    void snapshotChanged();
    void syncModeChanged();
    void optionsChanged();
    void flowChanged();
    void confirmationChanged();

private:
    void setSnapshot(std::optional<ManageBacConnectionSnapshot> snapshot);
    void setFlow(const QString &kind);

    QPointer<ManageBacConnectionServices> m_services;
    std::optional<ManageBacConnectionSnapshot> m_snapshot;
    ManageBacSyncMode m_syncMode = ManageBacSyncMode::quick;
    QString m_flowKind;
    ManageBacSyncMode m_flowMode = ManageBacSyncMode::quick;
    bool m_confirming = false;
    quint64 m_observer = 0;
};
