#include "ManageBac/Sync/ManageBacWebPage.h"

#include "ManageBac/Sync/ManageBacWebSession.h"

#include <QtWebEngineCore/QWebEngineCertificateError>
#include <QtWebEngineCore/QWebEngineLoadingInfo>
#include <QtWebEngineCore/QWebEngineProfile>
#include <QtWebEngineCore/QWebEngineUrlRequestInterceptor>

/** Sees the method of every frame navigation, which the navigation request does not carry. */
class ManageBacWebPage::RequestFilter : public QWebEngineUrlRequestInterceptor
{
public:
    RequestFilter(ManageBacWebSession *session, QObject *parent)
        : QWebEngineUrlRequestInterceptor(parent), m_session(session)
    {
    }

    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        const auto type = info.resourceType();
        if (type != QWebEngineUrlRequestInfo::ResourceTypeMainFrame && type != QWebEngineUrlRequestInfo::ResourceTypeSubFrame)
            return;
        if (!m_session->allowRequest(info.requestUrl(), info.requestMethod()))
            info.block(true);
    }

private:
    ManageBacWebSession *m_session;
};

namespace {

/** Stands for a pop-up just long enough to learn where it wanted to go. */
class PopupCatcher : public QWebEnginePage
{
public:
    PopupCatcher(QWebEngineProfile *profile, std::function<void(const QUrl &)> opened)
        : QWebEnginePage(profile), m_opened(std::move(opened))
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool) override
    {
        if (m_opened)
            std::exchange(m_opened, nullptr)(url);
        deleteLater();
        return false;
    }

private:
    std::function<void(const QUrl &)> m_opened;
};

} // namespace

ManageBacWebPage::ManageBacWebPage(ManageBacWebSession *session, QWebEngineProfile *profile)
    : QWebEnginePage(profile), m_session(session), m_filter(new RequestFilter(session, this))
{
    setUrlRequestInterceptor(m_filter);
    connect(this, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo &info) {
        if (!m_attached)
            return;
        switch (info.status()) {
        case QWebEngineLoadingInfo::LoadStartedStatus:
            m_session->scheduleAuthenticationProbesIfNeeded();
            break;
        case QWebEngineLoadingInfo::LoadSucceededStatus:
            m_session->pageLoadFinished();
            break;
        case QWebEngineLoadingInfo::LoadFailedStatus:
            m_session->handleNavigationFailure(info.errorCode(), info.errorDomain());
            break;
        case QWebEngineLoadingInfo::LoadStoppedStatus:
            break;
        }
    });
    connect(this, &QWebEnginePage::renderProcessTerminated, this, [this](RenderProcessTerminationStatus status, int) {
        if (m_attached && status != NormalTerminationStatus)
            m_session->handleRenderProcessGone();
    });
    connect(this, &QWebEnginePage::featurePermissionRequested, this, [this](const QUrl &origin, Feature feature) {
        setFeaturePermission(origin, feature, PermissionDeniedByUser);
    });
    connect(this, &QWebEnginePage::certificateError, this, [](QWebEngineCertificateError error) {
        error.rejectCertificate();
    });
}

ManageBacWebPage::~ManageBacWebPage() = default;

bool ManageBacWebPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    return m_session->allowNavigation(url, type == NavigationTypeLinkClicked, isMainFrame);
}

QWebEnginePage *ManageBacWebPage::createWindow(WebWindowType)
{
    if (!m_attached)
        return nullptr;
    return new PopupCatcher(profile(), [session = QPointer(m_session)](const QUrl &url) {
        if (session)
            session->openWindowRequest(url);
    });
}

void ManageBacWebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int, const QString &)
{
    // The school's pages log what they like, student data included; none of it goes into ours.
}

#include "moc_ManageBacWebPage.cpp"
