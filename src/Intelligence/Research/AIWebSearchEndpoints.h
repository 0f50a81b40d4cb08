#pragma once

#include <QtCore/QString>

/**
 * Where the web sources live: each a base address (scheme, host and an optional path prefix).
 * The application uses the services' own hosts; tests point every one at a loopback server.
 */
struct AIWebSearchEndpoints
{
    QString google = QStringLiteral("https://www.googleapis.com");
    QString tavily = QStringLiteral("https://api.tavily.com");
    QString brave = QStringLiteral("https://api.search.brave.com");
    /** "%1" stands for the language code, the first label of the host. */
    QString wikipedia = QStringLiteral("https://%1.wikipedia.org");
    QString baiduBaike = QStringLiteral("https://baike.baidu.com");
    QString duckDuckGo = QStringLiteral("https://api.duckduckgo.com");
    QString openAlex = QStringLiteral("https://api.openalex.org");
    QString bingChina = QStringLiteral("https://cn.bing.com");
    QString bingInternational = QStringLiteral("https://www.bing.com");
    QString googleNews = QStringLiteral("https://news.google.com");
};
