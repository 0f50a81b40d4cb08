#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>

class QWebEngineProfile;

/**
 * The web profile of the school site, shared by the sync's web view and the instruction reader:
 * our own persistent profile in the application's folder (0700), so a sign-in survives restarts
 * and nothing of it mixes with another profile. Downloads are refused; certificate errors are never
 * accepted (the pages refuse them); the HTTP cache lives in memory. Clearing it removes every cookie
 * and the site storage.
 */
class ManageBacWebProfile : public QObject
{
    Q_OBJECT

public:
    /** `folder` is made (0700) if missing; storage left by an earlier clear is removed before the profile opens. */
    explicit ManageBacWebProfile(const QString &folder, QObject *parent = nullptr);
    ~ManageBacWebProfile() override;

    /** Opened at first use: the web engine starts only when a sync or a read needs it, not with the app. */
    [[nodiscard]] QWebEngineProfile *profile();
    [[nodiscard]] QString folder() const { return m_folder; }

    /** Cookies, visited links and the sites' storage; the storage files go now and, if held open, at the next start. */
    void clear();

    /**
     * Sets the web engine's process-wide switches; before the application object, as the engine reads
     * them once. The sync's pages are never on screen (a hidden view, a view-less page), and the engine
     * would run a hidden page's timers once a second, so a page that fills itself in from a timer
     * would be read empty: hidden pages run at full speed. The user's own switches are kept.
     */
    static void prepareEngineProcess();

    /** The folder name under the application's folder. */
    [[nodiscard]] static QString folderName();

private:
    void removeStorage() const;

    QString m_folder;
    QWebEngineProfile *m_profile = nullptr;
};
