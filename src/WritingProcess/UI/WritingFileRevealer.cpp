#include "WritingProcess/UI/WritingFileRevealer.h"

#include "Platform/ExternalOpener.h"

#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusPendingCallWatcher>
#include <QtDBus/QDBusPendingReply>

WritingFileRevealer::WritingFileRevealer(ExternalOpener *opener, QObject *parent) : QObject(parent)
{
    QPointer<ExternalOpener> external = opener ? opener : new ExternalOpener(this);
    m_open = [external](const QUrl &url, Done done) {
        if (external)
            external->open(url, std::move(done));
        else if (done)
            done(false);
    };
}

WritingFileRevealer::WritingFileRevealer(Opener opener, QObject *parent) : QObject(parent), m_open(std::move(opener)) {}

void WritingFileRevealer::showItems(const QStringList &paths, Done done)
{
    if (paths.isEmpty())
        return;
    QStringList uris;
    for (const QString &path : paths)
        uris.append(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded));
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
                                                       QStringLiteral("/org/freedesktop/FileManager1"),
                                                       QStringLiteral("org.freedesktop.FileManager1"),
                                                       QStringLiteral("ShowItems"));
    call << uris << QString();
    auto *watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call, 5000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, paths, done = std::move(done)]() mutable {
        watcher->deleteLater();
        if (watcher->isError()) {
            openFolder(paths, std::move(done));
            Q_EMIT shown(false);
        } else {
            if (done)
                done(true);
            Q_EMIT shown(true);
        }
    });
}

void WritingFileRevealer::openFolder(const QStringList &paths, Done done)
{
    m_open(QUrl::fromLocalFile(QFileInfo(paths.first()).absolutePath()), std::move(done));
}

void WritingFileRevealer::open(const QString &path, Done done)
{
    if (!path.isEmpty())
        m_open(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()), std::move(done));
}

#include "moc_WritingFileRevealer.cpp"
