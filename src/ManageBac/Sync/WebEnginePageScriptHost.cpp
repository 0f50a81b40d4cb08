#include "ManageBac/Sync/WebEnginePageScriptHost.h"

#include <QtWebEngineCore/QWebEnginePage>
#include <QtWebEngineCore/QWebEngineScript>

WebEnginePageScriptHost::WebEnginePageScriptHost(QWebEnginePage *page, QObject *parent)
    : PageScriptHost(parent), m_page(page)
{
    connect(page, &QWebEnginePage::loadStarted, this, &PageScriptHost::pageLoadStarted);
}

void WebEnginePageScriptHost::runIsolated(const QString &source, std::function<void(const QVariant &)> done)
{
    if (!m_page) {
        done(QVariant());
        return;
    }
    m_page->runJavaScript(source, QWebEngineScript::ApplicationWorld, std::move(done));
}

#include "moc_WebEnginePageScriptHost.cpp"
