#include "ManageBac/Sync/ManageBacWebEngine.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>

void ManageBacWebEngine::prepareProcess()
{
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").trimmed();
    const QList<QByteArray> given = flags.split(' ');
    for (const QByteArray &flag : {QByteArrayLiteral("--disable-background-timer-throttling"),
                                   QByteArrayLiteral("--disable-renderer-backgrounding"),
                                   QByteArrayLiteral("--disable-backgrounding-occluded-windows")})
        if (!given.contains(flag))
            flags += (flags.isEmpty() ? QByteArray() : QByteArrayLiteral(" ")) + flag;
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
}

QString ManageBacWebEngine::folderName()
{
    return QStringLiteral("ManageBacWeb");
}
