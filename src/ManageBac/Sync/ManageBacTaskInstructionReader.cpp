#include "ManageBac/Sync/ManageBacTaskInstructionReader.h"

#include "ManageBac/ManageBacTaskInstructions.h"
#include "ManageBac/Sync/PageScript.h"
#include "ManageBac/Sync/PageScriptRunner.h"
#include "ManageBac/Sync/WebEnginePageScriptHost.h"

#include <QtWebEngineCore/QWebEngineCertificateError>
#include <QtWebEngineCore/QWebEngineHttpRequest>
#include <QtWebEngineCore/QWebEngineLoadingInfo>
#include <QtWebEngineCore/QWebEnginePage>
#include <QtWebEngineCore/QWebEngineUrlRequestInterceptor>

using namespace std::chrono_literals;

/** The reader's page: frames may not navigate, and the main frame only to the task page. */
class ManageBacTaskInstructionReader::ReaderPage : public QWebEnginePage
{
public:
    ReaderPage(ManageBacTaskInstructionReader *reader, QWebEngineProfile *profile)
        : QWebEnginePage(profile), m_reader(reader), m_filter(this)
    {
        setUrlRequestInterceptor(&m_filter);
        connect(this, &QWebEnginePage::featurePermissionRequested, this, [this](const QUrl &origin, Feature feature) {
            setFeaturePermission(origin, feature, PermissionDeniedByUser);
        });
        connect(this, &QWebEnginePage::certificateError, this, [](QWebEngineCertificateError error) { error.rejectCertificate(); });
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame) override
    {
        if (!isMainFrame)
            return false;
        if (!m_reader->matchesTarget(url)) {
            QMetaObject::invokeMethod(m_reader, [reader = m_reader] { reader->finish(::Failure{ReadFailure::invalidResponse}); },
                                      Qt::QueuedConnection);
            return false;
        }
        return true;
    }
    QWebEnginePage *createWindow(WebWindowType) override { return nullptr; }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int, const QString &) override {}

private:
    class MethodFilter : public QWebEngineUrlRequestInterceptor
    {
    public:
        explicit MethodFilter(ReaderPage *page) : m_page(page) {}
        void interceptRequest(QWebEngineUrlRequestInfo &info) override
        {
            if (info.resourceType() != QWebEngineUrlRequestInfo::ResourceTypeMainFrame || info.requestMethod() == "GET")
                return;
            info.block(true);
            QMetaObject::invokeMethod(m_page->m_reader, [reader = m_page->m_reader] { reader->finish(::Failure{ReadFailure::invalidResponse}); },
                                      Qt::QueuedConnection);
        }

    private:
        ReaderPage *m_page;
    };

    ManageBacTaskInstructionReader *m_reader;
    MethodFilter m_filter;
};

ManageBacTaskInstructionReader::ManageBacTaskInstructionReader(QWebEngineProfile *profile, std::shared_ptr<Clock> clock,
                                                               ManageBacSite site, QObject *parent)
    : QObject(parent), m_profile(profile), m_clock(std::move(clock)), m_site(std::move(site))
{
}

ManageBacTaskInstructionReader::~ManageBacTaskInstructionReader()
{
    m_done = nullptr;
    finish(::Failure{ReadFailure::cancelled});
}

void ManageBacTaskInstructionReader::read(const QUrl &address, const QString &schoolHost, std::function<void(Outcome)> done)
{
    if (m_done) {
        done(::Failure{ReadFailure::unsupportedAddress});
        return;
    }
    const std::optional<QUrl> target =
        ManageBacTaskInstructions::destination(address.toString(QUrl::FullyEncoded), schoolHost, m_site);
    if (!target) {
        done(::Failure{ReadFailure::unsupportedAddress});
        return;
    }
    const quint64 number = ++m_readNumber;
    m_done = std::move(done);
    m_target = target;
    m_page = new ReaderPage(this, m_profile);
    m_host = new WebEnginePageScriptHost(m_page);
    m_runner = new PageScriptRunner(m_host, m_clock);
    connect(m_page, &QWebEnginePage::loadingChanged, this, [this, number](const QWebEngineLoadingInfo &info) {
        if (number != m_readNumber || !m_done)
            return;
        if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus)
            pageLoaded();
        else if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus)
            // An HTTP error status is an answer the page does not give instructions in.
            finish(::Failure{info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain ? ReadFailure::invalidResponse
                                                                                              : ReadFailure::navigationFailed});
    });
    m_timeout = m_clock->callAfter(15, this, [this, number] {
        m_timeout.reset();
        if (number == m_readNumber)
            finish(::Failure{ReadFailure::invalidResponse});
    });
    QWebEngineHttpRequest request(*target);
    request.setHeader(QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-cache"));
    m_page->load(request);
}

void ManageBacTaskInstructionReader::cancel()
{
    finish(::Failure{ReadFailure::cancelled});
}

bool ManageBacTaskInstructionReader::matchesTarget(const QUrl &url) const
{
    if (!m_target || url.isEmpty())
        return false;
    if (ManageBacTaskInstructions::destination(url.toString(QUrl::FullyEncoded), m_target->host(), m_site) == m_target)
        return true;
    const QString path = url.path().toLower();
    return url.scheme().toLower() == m_site.scheme && url.host().toLower() == m_target->host().toLower()
        && url.port() == m_target->port() && path.startsWith(QStringLiteral("/student/"))
        && !path.contains(QStringLiteral("login")) && !path.contains(QStringLiteral("sign_in"));
}

void ManageBacTaskInstructionReader::pageLoaded()
{
    // A redirect the navigation policy let through must still land on an accepted page.
    if (!matchesTarget(m_page->url()))
        return finish(::Failure{ReadFailure::invalidResponse});
    evaluate(false);
}

void ManageBacTaskInstructionReader::evaluate(bool second)
{
    const quint64 number = m_readNumber;
    m_runner->run(PageScript::PageInstructions, {}, [this, number, second](PageScriptAnswer answer) {
        if (number != m_readNumber || !m_done)
            return;
        if (!answer && answer.error().failure != PageScriptFailure::InvalidResponse)
            return finish(::Failure{ReadFailure::scriptFailed});
        const std::optional<QString> text =
            answer && answer->isString() ? ManageBacTaskInstructions::normalized(answer->toString()) : std::nullopt;
        if (text || second)
            return finish(text);
        // Some task pages fill in their description after the first render.
        m_retry = m_clock->callAfter(0.15, this, [this, number] {
            m_retry.reset();
            if (number == m_readNumber && m_done)
                evaluate(true);
        });
    }, 0ms);
}

void ManageBacTaskInstructionReader::finish(Outcome outcome)
{
    std::function<void(Outcome)> done = std::exchange(m_done, nullptr);
    ++m_readNumber;
    if (m_timeout)
        m_clock->cancel(*m_timeout);
    m_timeout.reset();
    if (m_retry)
        m_clock->cancel(*m_retry);
    m_retry.reset();
    if (m_page) {
        m_page->triggerAction(QWebEnginePage::Stop);
        delete m_runner;
        delete m_host;
        m_page->deleteLater();
    }
    m_runner = nullptr;
    m_host = nullptr;
    m_page = nullptr;
    m_target.reset();
    if (done)
        done(std::move(outcome));
}

#include "moc_ManageBacTaskInstructionReader.cpp"
