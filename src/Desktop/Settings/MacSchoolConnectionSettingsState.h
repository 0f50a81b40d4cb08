#pragma once

#include "Desktop/Settings/MacSettingsServices.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>

/**
 * The ManageBac tab: a read-only view of the stored school connection, read again each time the
 * tab shows. A connection file that cannot be read or decoded reads as no connection.
 */
class MacSchoolConnectionSettingsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MacSettingsServices *settingsServices READ settingsServices WRITE setSettingsServices NOTIFY setupChanged)
    Q_PROPERTY(bool isConnected READ isConnected NOTIFY connectionChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY connectionChanged)
    Q_PROPERTY(QString schoolHost READ schoolHost NOTIFY connectionChanged)
    Q_PROPERTY(QString lastSyncText READ lastSyncText NOTIFY connectionChanged)

public:
    explicit MacSchoolConnectionSettingsState(QObject *parent = nullptr);
    ~MacSchoolConnectionSettingsState() override;

    [[nodiscard]] MacSettingsServices *settingsServices() const { return m_services; }
    void setSettingsServices(MacSettingsServices *services);

    [[nodiscard]] bool isConnected() const { return m_isConnected; }
    /** "Connected" or "Not Connected". */
    [[nodiscard]] QString statusText() const;
    [[nodiscard]] QString schoolHost() const { return m_schoolHost; }
    /** The last sync in the current locale's abbreviated date and short time. */
    [[nodiscard]] QString lastSyncText() const { return m_lastSyncText; }

    Q_INVOKABLE void refresh();

Q_SIGNALS:
    void setupChanged();
    void connectionChanged();

private:
    QPointer<MacSettingsServices> m_services;
    bool m_isConnected = false;
    QString m_schoolHost;
    QString m_lastSyncText;
};
