#include "WritingProcess/WritingSystemObserver.h"

#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusObjectPath>
#include <QtDBus/QDBusPendingCallWatcher>
#include <QtDBus/QDBusPendingReply>

#include <unistd.h>

namespace {
const QString login1 = QStringLiteral("org.freedesktop.login1");
const QString screenSaver = QStringLiteral("org.freedesktop.ScreenSaver");
} // namespace

LogindSystemObserver::LogindSystemObserver(QDBusConnection system, QDBusConnection session, QObject *parent)
    : WritingSystemObserver(parent), m_system(std::move(system)), m_session(std::move(session))
{
    // Naming the service makes QtDBus deliver only what its current owner sends.
    m_system.connect(login1, QStringLiteral("/org/freedesktop/login1"), QStringLiteral("org.freedesktop.login1.Manager"),
                     QStringLiteral("PrepareForSleep"), this, SLOT(onPrepareForSleep(bool)));
    m_session.connect(screenSaver, QStringLiteral("/org/freedesktop/ScreenSaver"), screenSaver,
                      QStringLiteral("ActiveChanged"), this, SLOT(onScreenSaverActiveChanged(bool)));

    // Only this session's lock counts: another user's session locking says nothing about this screen.
    QDBusMessage call = QDBusMessage::createMethodCall(login1, QStringLiteral("/org/freedesktop/login1"),
                                                       QStringLiteral("org.freedesktop.login1.Manager"),
                                                       QStringLiteral("GetSessionByPID"));
    call << quint32(::getpid());
    auto *watcher = new QDBusPendingCallWatcher(m_system.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        QDBusPendingReply<QDBusObjectPath> reply = *w;
        if (reply.isValid())
            watchSession(reply.value().path());
        w->deleteLater();
    });
}

void LogindSystemObserver::watchSession(const QString &path)
{
    const QString iface = QStringLiteral("org.freedesktop.login1.Session");
    m_system.connect(login1, path, iface, QStringLiteral("Lock"), this, SLOT(onLock()));
    m_system.connect(login1, path, iface, QStringLiteral("Unlock"), this, SLOT(onUnlock()));
}

void LogindSystemObserver::onPrepareForSleep(bool start)
{
    if (start)
        Q_EMIT willSleep();
    else
        Q_EMIT didWake();
}

void LogindSystemObserver::onLock() { Q_EMIT screenLocked(); }
void LogindSystemObserver::onUnlock() { Q_EMIT screenUnlocked(); }

void LogindSystemObserver::onScreenSaverActiveChanged(bool active)
{
    if (active)
        Q_EMIT screenLocked();
    else
        Q_EMIT screenUnlocked();
}

#include "moc_WritingSystemObserver.cpp"
