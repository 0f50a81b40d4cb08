#pragma once

#include "ManageBac/Sync/PageScriptRunner.h"

#include <QtCore/QByteArray>
#include <QtCore/QJsonObject>
#include <QtCore/QUrl>

class QWebEnginePage;

/**
 * The web session's page, as the session drives it: it loads the session's pages, reports what
 * became of each load, runs the page scripts, and asks its owner before every navigation, request
 * and pop-up. `ManageBacWebPage` is the one over QtWebEngine; the owner's rules are the session's.
 */
class ManageBacSessionPage
{
public:
    /** What the page asks and tells: the session's navigation rules and the page's events. */
    class Owner
    {
    public:
        /** A navigation about to start; false refuses it. */
        virtual bool allowNavigation(const QUrl &url, bool isLinkClick, bool isMainFrame) = 0;
        /** A frame's request with its method, which the navigation does not carry; false blocks it. */
        virtual bool allowRequest(const QUrl &url, const QByteArray &method) = 0;
        /** The page asked for a new window at `url`: no window ever opens. */
        virtual void openWindowRequest(const QUrl &url) = 0;
        virtual void pageLoadStarted() = 0;
        virtual void pageLoadFinished() = 0;
        /** A load failed with the engine's `code`; `siteUnreachable` when it never reached the site (connection, DNS). */
        virtual void pageLoadFailed(int code, bool siteUnreachable) = 0;
        /** The page's renderer ended abnormally. */
        virtual void renderProcessGone() = 0;

    protected:
        ~Owner() = default;
    };

    virtual ~ManageBacSessionPage() = default;

    [[nodiscard]] virtual QUrl url() const = 0;
    /** Loads `url` as the site has it now, never from the cache. */
    virtual void load(const QUrl &url) = 0;
    virtual void stop() = 0;
    /** Detached, the page tells its owner nothing and loads nothing but an empty page. */
    virtual void setAttached(bool attached) = 0;
    [[nodiscard]] virtual bool isAttached() const = 0;
    /** Leaves the site for an empty page. */
    virtual void blank() = 0;
    /** While a run reads pages the page runs at full speed even when it is not shown; after it, a hidden page sleeps. */
    virtual void setReading(bool reading) = 0;
    /** Runs a page script in the page's isolated world; see `PageScriptRunner::run`. */
    virtual void runScript(PageScript script, const QJsonObject &arguments, PageScriptRunner::Completion done,
                           std::optional<std::chrono::milliseconds> watchdog) = 0;

    /** The engine's web page, which a view shows. */
    [[nodiscard]] virtual QWebEnginePage *webPage() = 0;
};
