#include "WritingProcess/UI/WritingFileRevealer.h"

#include <QtCore/QFileInfo>
#include <QtCore/QUrl>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusPendingCallWatcher>
#include <QtDBus/QDBusPendingReply>
#include <QtGui/QDesktopServices>

WritingFileRevealer::WritingFileRevealer(QObject *parent)
    : WritingFileRevealer([](const QUrl &url) { return QDesktopServices::openUrl(url); }, parent)
{
}

WritingFileRevealer::WritingFileRevealer(Opener opener, QObject *parent) : QObject(parent), m_open(std::move(opener)) {}

void WritingFileRevealer::showItems(const QStringList &paths)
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
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, paths] {
        watcher->deleteLater();
        if (watcher->isError()) {
            openFolder(paths);
            Q_EMIT shown(false);
        } else {
            Q_EMIT shown(true);
        }
    });
}

void WritingFileRevealer::openFolder(const QStringList &paths)
{
    m_open(QUrl::fromLocalFile(QFileInfo(paths.first()).absolutePath()));
}

void WritingFileRevealer::open(const QString &path)
{
    if (!path.isEmpty())
        m_open(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

#include "moc_WritingFileRevealer.cpp"
