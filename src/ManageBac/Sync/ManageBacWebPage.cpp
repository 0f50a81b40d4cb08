#include "ManageBac/Sync/ManageBacWebPage.h"

#include "ManageBac/Sync/WebEnginePageScriptHost.h"

#include <QtWebEngineCore/QWebEngineCertificateError>
#include <QtCore/QPointer>
#include <QtWebEngineCore/QWebEngineHttpRequest>
#include <QtWebEngineCore/QWebEngineLoadingInfo>
#include <QtWebEngineCore/QWebEngineProfile>
#include <QtWebEngineCore/QWebEngineUrlRequestInterceptor>

/** Sees the method of every frame navigation, which the navigation request does not carry. */
class ManageBacWebPage::RequestFilter : public QWebEngineUrlRequestInterceptor
{
public:
    RequestFilter(ManageBacWebPage *page) : QWebEngineUrlRequestInterceptor(page), m_page(page) {}

    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        const auto type = info.resourceType();
        if (type != QWebEngineUrlRequestInfo::ResourceTypeMainFrame && type != QWebEngineUrlRequestInfo::ResourceTypeSubFrame)
            return;
        // Detached, the page asks nobody: only its own empty page loads, and that is no request.
        if (!m_page->m_attached || !m_page->m_owner.allowRequest(info.requestUrl(), info.requestMethod()))
            info.block(true);
    }

private:
    ManageBacWebPage *m_page;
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

ManageBacWebPage::ManageBacWebPage(Owner &owner, QWebEngineProfile *profile, std::shared_ptr<Clock> clock, double patience)
    : QWebEnginePage(profile), m_owner(owner), m_filter(new RequestFilter(this)),
      m_host(new WebEnginePageScriptHost(this, this)), m_runner(new PageScriptRunner(m_host, std::move(clock), this))
{
    m_runner->setPatience(patience);
    setUrlRequestInterceptor(m_filter);
    connect(this, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo &info) {
        if (!m_attached)
            return;
        switch (info.status()) {
        case QWebEngineLoadingInfo::LoadStartedStatus:
            m_owner.pageLoadStarted();
            break;
        case QWebEngineLoadingInfo::LoadSucceededStatus:
            m_owner.pageLoadFinished();
            break;
        case QWebEngineLoadingInfo::LoadFailedStatus:
            m_owner.pageLoadFailed(info.errorCode(), info.errorDomain() == QWebEngineLoadingInfo::ConnectionErrorDomain
                                                         || info.errorDomain() == QWebEngineLoadingInfo::DnsErrorDomain);
            break;
        case QWebEngineLoadingInfo::LoadStoppedStatus:
            break;
        }
    });
    connect(this, &QWebEnginePage::renderProcessTerminated, this, [this](RenderProcessTerminationStatus status, int) {
        if (m_attached && status != NormalTerminationStatus)
            m_owner.renderProcessGone();
    });
    connect(this, &QWebEnginePage::featurePermissionRequested, this, [this](const QUrl &origin, Feature feature) {
        setFeaturePermission(origin, feature, PermissionDeniedByUser);
    });
    connect(this, &QWebEnginePage::certificateError, this, [](QWebEngineCertificateError error) {
        error.rejectCertificate();
    });
}

ManageBacWebPage::~ManageBacWebPage() = default;

void ManageBacWebPage::load(const QUrl &url)
{
    QWebEngineHttpRequest request(url);
    // Every sync reads the site's current pages, never the cache's.
    request.setHeader(QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-cache"));
    request.setHeader(QByteArrayLiteral("Pragma"), QByteArrayLiteral("no-cache"));
    QWebEnginePage::load(request);
}

void ManageBacWebPage::stop()
{
    triggerAction(QWebEnginePage::Stop);
}

void ManageBacWebPage::blank()
{
    setHtml(QString());
}

void ManageBacWebPage::setReading(bool reading)
{
    if (reading)
        setLifecycleState(LifecycleState::Active);
    else if (!isVisible() && lifecycleState() == LifecycleState::Active)
        setLifecycleState(LifecycleState::Frozen);
}

void ManageBacWebPage::runScript(PageScript script, const QJsonObject &arguments, PageScriptRunner::Completion done,
                                 std::optional<std::chrono::milliseconds> watchdog)
{
    m_runner->run(script, arguments, std::move(done), watchdog);
}

bool ManageBacWebPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    if (!m_attached)
        return url.scheme() == u"data" || url.scheme() == u"about";
    return m_owner.allowNavigation(url, type == NavigationTypeLinkClicked, isMainFrame);
}

QWebEnginePage *ManageBacWebPage::createWindow(WebWindowType)
{
    if (!m_attached)
        return nullptr;
    return new PopupCatcher(profile(), [page = QPointer(this)](const QUrl &url) {
        if (page && page->m_attached)
            page->m_owner.openWindowRequest(url);
    });
}

void ManageBacWebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int, const QString &)
{
    // The school's pages log what they like, student data included; none of it goes into ours.
}

#include "moc_ManageBacWebPage.cpp"
