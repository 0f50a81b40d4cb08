#include "IsolatedFolders.h"

#include <QtCore/QDir>

#include <cstdlib>

IsolatedFolders::IsolatedFolders() : m_dir(QDir::tempPath() + QStringLiteral("/tindrel-test-XXXXXX"))
{
    if (!m_dir.isValid())
        std::abort();
    for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
        const QString path = m_dir.path() + QLatin1Char('/') + QString::fromLatin1(name).toLower();
        QDir().mkpath(path);
        qputenv(name, path.toLocal8Bit());
    }
}
