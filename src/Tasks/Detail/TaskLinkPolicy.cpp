#include "Tasks/Detail/TaskLinkPolicy.h"

namespace TaskLinkPolicy {

std::optional<QUrl> webAddress(const QString &text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if ((scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty())
        return std::nullopt;
    return url;
}

std::optional<QUrl> schoolAddress(const QString &text, const QString &schoolHost)
{
    std::optional<QUrl> url = webAddress(text);
    const QString host = schoolHost.trimmed();
    if (!url || host.isEmpty() || url->host().compare(host, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return url;
}

} // namespace TaskLinkPolicy
