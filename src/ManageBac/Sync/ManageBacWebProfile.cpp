#include "ManageBac/Sync/ManageBacWebProfile.h"

#include "ManageBac/Sync/ManageBacWebPage.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtWebEngineCore/QWebEngineCookieStore>
#include <QtWebEngineCore/QWebEngineDownloadRequest>
#include <QtWebEngineCore/QWebEngineProfile>
#include <QtWebEngineWidgets/QWebEngineView>

namespace {

const QString clearMarker = QStringLiteral("ClearPending");

void makePrivateFolder(const QString &path)
{
    QDir().mkpath(path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

ManageBacWebProfile::ManageBacWebProfile(const QString &folder, QObject *parent) : QObject(parent), m_folder(folder)
{
    makePrivateFolder(m_folder);
    if (QFile::exists(m_folder + u'/' + clearMarker)) {
        removeStorage();
        QFile::remove(m_folder + u'/' + clearMarker);
    }
    makePrivateFolder(m_folder + QStringLiteral("/Storage"));
    // Pages an earlier version kept in a disk cache; the engine is not running yet.
    QDir(m_folder + QStringLiteral("/Cache/Cache")).removeRecursively();
    makePrivateFolder(m_folder + QStringLiteral("/Cache"));
}

ManageBacWebProfile::~ManageBacWebProfile() = default;

QWebEngineProfile *ManageBacWebProfile::profile()
{
    if (m_profile)
        return m_profile;
    m_profile = new QWebEngineProfile(QStringLiteral("ManageBac"), this);
    m_profile->setPersistentStoragePath(m_folder + QStringLiteral("/Storage"));
    m_profile->setCachePath(m_folder + QStringLiteral("/Cache"));
    // The school's pages (the student's own data) are cached for this run only, never on disk.
    m_profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    // The school's sign-in is a session cookie; kept, a background sync finds it after a restart.
    m_profile->setPersistentCookiesPolicy(QWebEngineProfile::ForcePersistentCookies);
    m_profile->setSpellCheckEnabled(false);
    connect(m_profile, &QWebEngineProfile::downloadRequested, this, [](QWebEngineDownloadRequest *download) {
        download->cancel();
    });
    return m_profile;
}

std::unique_ptr<ManageBacSessionPage> ManageBacWebProfile::makePage(ManageBacSessionPage::Owner &owner,
                                                                    std::shared_ptr<Clock> clock, double patience)
{
    return std::make_unique<ManageBacWebPage>(owner, profile(), std::move(clock), patience);
}

QWidget *ManageBacWebProfile::makeView(ManageBacSessionPage &page)
{
    auto *view = new QWebEngineView();
    view->setPage(page.webPage());
    view->setContextMenuPolicy(Qt::NoContextMenu);
    return view;
}

QObject *ManageBacWebProfile::readInstructions(const QUrl &page, const QString &schoolHost, std::shared_ptr<Clock> clock,
                                               const ManageBacSite &site,
                                               std::function<void(ManageBacTaskInstructionReader::Outcome)> done)
{
    auto *reader = new ManageBacTaskInstructionReader(profile(), std::move(clock), site);
    reader->read(page, schoolHost, std::move(done));
    return reader;
}

void ManageBacWebProfile::clear()
{
    QWebEngineProfile *profile = this->profile();
    profile->cookieStore()->deleteAllCookies();
    // No clearHttpCache(): the engine empties its cache in the background with nothing to say when
    // it is done, and loads started meanwhile (the next sign-in, an instruction read) could stall.
    // The cache is held in memory only, so nothing of it reaches the disk to be cleared.
    profile->clearAllVisitedLinks();
    removeStorage();
    // Files the engine still holds open are unlinked but live on until it closes; the next start removes what it wrote.
    QFile marker(m_folder + u'/' + clearMarker);
    if (marker.open(QIODevice::WriteOnly))
        marker.close();
}

void ManageBacWebProfile::removeStorage() const
{
    const QDir storage(m_folder + QStringLiteral("/Storage"));
    for (const char *name : {"Local Storage", "Session Storage", "IndexedDB", "Service Worker", "databases", "File System",
                             "WebStorage", "blob_storage"})
        QDir(storage.filePath(QLatin1String(name))).removeRecursively();
}

#include "moc_ManageBacWebProfile.cpp"
