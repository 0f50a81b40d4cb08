#pragma once

#include <QtCore/QObject>

/**
 * What the shell needs of the software updater: start it once the data workspace exists, ask
 * whether a check is possible now, and run a check for "Check for Updates…".
 */
class SoftwareUpdaterControl : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool canCheckForUpdates READ canCheckForUpdates NOTIFY canCheckForUpdatesChanged)

public:
    using QObject::QObject;

    [[nodiscard]] virtual bool canCheckForUpdates() const = 0;
    /** Acts on the first call only; the start-up task may call it every time it runs. */
    virtual void start() = 0;
    Q_INVOKABLE virtual void checkForUpdates() = 0;

Q_SIGNALS:
    void canCheckForUpdatesChanged();
};
