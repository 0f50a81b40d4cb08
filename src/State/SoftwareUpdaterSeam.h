#pragma once

#include <QtCore/QObject>

/**
 * Stands in for the software updater until in-app updates exist: it can never check, and starting
 * it does nothing.
 */
class SoftwareUpdaterSeam : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool canCheckForUpdates READ canCheckForUpdates NOTIFY canCheckForUpdatesChanged)

public:
    using QObject::QObject;

    [[nodiscard]] bool canCheckForUpdates() const { return false; }
    void start() {}
    Q_INVOKABLE void checkForUpdates() {}

Q_SIGNALS:
    void canCheckForUpdatesChanged();
};
