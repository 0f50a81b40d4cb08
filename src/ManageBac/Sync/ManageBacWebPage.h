#pragma once

#include <QtWebEngineCore/QWebEnginePage>

class ManageBacWebSession;
class QWebEngineProfile;

/**
 * The web session's page: it asks the session about every navigation, pop-up and request, refuses
 * feature permissions and certificate errors, and keeps the site's console output out of the logs.
 * Torn down (detached), it loads nothing but an empty page.
 */
class ManageBacWebPage : public QWebEnginePage
{
    Q_OBJECT

public:
    ManageBacWebPage(ManageBacWebSession *session, QWebEngineProfile *profile);
    ~ManageBacWebPage() override;

    [[nodiscard]] bool isAttached() const { return m_attached; }
    void setAttached(bool attached) { m_attached = attached; }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType type) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int line,
                                  const QString &source) override;

private:
    ManageBacWebSession *m_session;
    class RequestFilter;
    RequestFilter *m_filter;
    bool m_attached = true;
};
