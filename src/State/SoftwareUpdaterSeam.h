#pragma once

#include <QtCore/QObject>

/**
 * Stands in for the software updater until in-app updates exist: it can never check, and its
 * start acts on the first call only, as the real one's does.
 */
class SoftwareUpdaterSeam : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool canCheckForUpdates READ canCheckForUpdates NOTIFY canCheckForUpdatesChanged)

public:
    using QObject::QObject;

    [[nodiscard]] bool canCheckForUpdates() const { return false; }
    [[nodiscard]] int startCount() const { return m_started ? 1 : 0; }
    void start() { m_started = true; }
    Q_INVOKABLE void checkForUpdates() {}

Q_SIGNALS:
    void canCheckForUpdatesChanged();

private:
    bool m_started = false;
};
