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
    // Without a user-dirs.dirs, Qt answers $HOME/Documents, $HOME/Videos and so on: they exist in
    // the test's own home, as on a desktop, and a test that needs one missing removes it itself.
    const QString home = m_dir.path() + QStringLiteral("/home");
    for (const char *folder : {"Documents", "Downloads", "Pictures", "Videos"})
        QDir().mkpath(home + QLatin1Char('/') + QLatin1String(folder));
    qputenv("HOME", home.toLocal8Bit());
}
