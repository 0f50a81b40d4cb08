#pragma once

#include "ManageBac/Sync/ManageBacWebEngine.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>

class QWebEngineProfile;

/**
 * The web profile of the school site, shared by the sync's web view and the instruction reader:
 * our own persistent profile in the application's folder (0700), so a sign-in survives restarts
 * and nothing of it mixes with another profile. Downloads are refused; certificate errors are never
 * accepted (the pages refuse them); the HTTP cache lives in memory. Clearing it removes every cookie
 * and the site storage. It is the sync's web engine over QtWebEngine, which the application opens
 * from its own library at first use.
 */
class ManageBacWebProfile : public QObject, public ManageBacWebEngine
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

    [[nodiscard]] std::unique_ptr<ManageBacSessionPage> makePage(ManageBacSessionPage::Owner &owner,
                                                               std::shared_ptr<Clock> clock, double patience) override;
    [[nodiscard]] QWidget *makeView(ManageBacSessionPage &page) override;
    QObject *readInstructions(const QUrl &page, const QString &schoolHost, std::shared_ptr<Clock> clock,
                              const ManageBacSite &site,
                              std::function<void(ManageBacTaskInstructionReader::Outcome)> done) override;
    void clearProfile() override { clear(); }

    /** See ManageBacWebEngine::prepareProcess. */
    static void prepareEngineProcess() { prepareProcess(); }

private:
    void removeStorage() const;

    QString m_folder;
    QWebEngineProfile *m_profile = nullptr;
};
