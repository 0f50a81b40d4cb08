#pragma once

#include <QtCore/QObject>
#include <QtDBus/QDBusConnection>

/** Tells the recorder when the system sleeps or wakes and when the session is locked or unlocked. */
class WritingSystemObserver : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

Q_SIGNALS:
    void willSleep();
    void didWake();
    void screenLocked();
    void screenUnlocked();
};

/**
 * logind's PrepareForSleep and this session's Lock and Unlock on the system bus, and the
 * screensaver's ActiveChanged on the session bus. Each signal is taken only from the current owner
 * of its service name (org.freedesktop.login1, org.freedesktop.ScreenSaver), so another client on the
 * bus cannot pause the counting.
 */
class LogindSystemObserver : public WritingSystemObserver
{
    Q_OBJECT

public:
    /** `system` is normally the system bus; tests hand in a private bus in its place. */
    LogindSystemObserver(QDBusConnection system, QDBusConnection session, QObject *parent = nullptr);

private Q_SLOTS:
    void onPrepareForSleep(bool start);
    void onLock();
    void onUnlock();
    void onScreenSaverActiveChanged(bool active);

private:
    void watchSession(const QString &path);

    QDBusConnection m_system;
    QDBusConnection m_session;
};
