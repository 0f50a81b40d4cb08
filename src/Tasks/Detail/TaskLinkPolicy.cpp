#include "Tasks/Detail/TaskLinkPolicy.h"

#include <optional>

namespace TaskLinkPolicy {

std::optional<QUrl> webAddress(const QString &text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    // "https://school@evil/" reads as the school's address but goes to "evil".
    if ((scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty()
        || !url.userInfo().isEmpty() || url.authority(QUrl::FullyEncoded).contains(QLatin1Char('@')))
        return std::nullopt;
    return url;
}

namespace {

/** Scripts that one name may mix without deceiving: the Japanese and Korean writing systems. */
bool isEastAsian(QChar::Script script)
{
    return script == QChar::Script_Han || script == QChar::Script_Hiragana || script == QChar::Script_Katakana
        || script == QChar::Script_Hangul || script == QChar::Script_Bopomofo;
}

bool mixesScripts(QStringView label)
{
    std::optional<QChar::Script> seen;
    for (qsizetype i = 0; i < label.size(); ++i) {
        char32_t code = label[i].unicode();
        if (label[i].isHighSurrogate() && i + 1 < label.size())
            code = QChar::surrogateToUcs4(label[i], label[++i]);
        const QChar::Script script = QChar::script(code);
        if (script == QChar::Script_Common || script == QChar::Script_Inherited)
            continue;
        if (seen && *seen != script && !(isEastAsian(*seen) && isEastAsian(script)))
            return true;
        seen = script;
    }
    return false;
}

} // namespace

QString displayHost(const QUrl &url)
{
    const QString ascii = url.host(QUrl::EncodeUnicode);
    const QString unicode = QUrl::fromAce(ascii.toLatin1());
    for (const QStringView label : QStringView(unicode).split(u'.')) {
        if (mixesScripts(label))
            return ascii;
    }
    return unicode;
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
