#pragma once

#include "EventLoopWait.h"

#include <QtCore/QUrl>
#include <QtWebEngineCore/QWebEnginePage>

#include <optional>

/** Loads `url` in `page` and reads the page's `document.cookie`, or says which step never ended. */
inline QString pageCookieAfterLoading(QWebEnginePage &page, const QUrl &url)
{
    bool loaded = false;
    QObject::connect(&page, &QWebEnginePage::loadFinished, &page, [&] { loaded = true; }, Qt::SingleShotConnection);
    page.load(url);
    if (!EventLoopWait::until([&] { return loaded; }, 30000))
        return QStringLiteral("(no load)");
    std::optional<QString> cookie;
    page.runJavaScript(QStringLiteral("document.cookie"), [&](const QVariant &value) { cookie = value.toString(); });
    return EventLoopWait::until([&] { return cookie.has_value(); }, 10000) ? *cookie : QStringLiteral("(no answer)");
}
