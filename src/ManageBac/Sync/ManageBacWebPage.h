#pragma once

#include "ManageBac/Sync/ManageBacSessionPage.h"

#include <QtWebEngineCore/QWebEnginePage>

#include <memory>

class Clock;
class QWebEngineProfile;
class WebEnginePageScriptHost;

/**
 * The web session's page over QtWebEngine: it asks its owner about every navigation, pop-up and
 * frame request, refuses feature permissions and certificate errors, and keeps the site's console
 * output out of the logs. Torn down (detached), it loads nothing but an empty page.
 */
class ManageBacWebPage : public QWebEnginePage, public ManageBacSessionPage
{
    Q_OBJECT

public:
    ManageBacWebPage(Owner &owner, QWebEngineProfile *profile, std::shared_ptr<Clock> clock, double patience);
    ~ManageBacWebPage() override;

    [[nodiscard]] QUrl url() const override { return QWebEnginePage::url(); }
    void load(const QUrl &url) override;
    void stop() override;
    [[nodiscard]] bool isAttached() const override { return m_attached; }
    void setAttached(bool attached) override { m_attached = attached; }
    void blank() override;
    void setReading(bool reading) override;
    void runScript(PageScript script, const QJsonObject &arguments, PageScriptRunner::Completion done,
                   std::optional<std::chrono::milliseconds> watchdog) override;
    [[nodiscard]] QWebEnginePage *webPage() override { return this; }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType type) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int line,
                                  const QString &source) override;

private:
    Owner &m_owner;
    class RequestFilter;
    RequestFilter *m_filter;
    WebEnginePageScriptHost *m_host;
    PageScriptRunner *m_runner;
    bool m_attached = true;
};
