#include "Tasks/Detail/TaskLinkPolicy.h"

#include "Theme/TindrelLocalization.h"

#include <QtCore/QSet>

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

/** Calls `each` with the script of every letter of `text`, digits, punctuation and marks left out. */
template <typename Each>
void forEachScript(QStringView text, Each each)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t code = text[i].unicode();
        // The pair's two halves are read before the index moves past the second.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        const QChar::Script script = QChar::script(code);
        if (script != QChar::Script_Common && script != QChar::Script_Inherited)
            each(script);
    }
}

bool mixesScripts(QStringView label)
{
    std::optional<QChar::Script> seen;
    bool mixed = false;
    forEachScript(label, [&](QChar::Script script) {
        if (seen && *seen != script && !(isEastAsian(*seen) && isEastAsian(script)))
            mixed = true;
        seen = script;
    });
    return mixed;
}

/** The scripts a reader of the language reads: Latin, and those its own name is written in. */
QSet<int> readScripts(const QLocale &locale)
{
    QSet<int> scripts{QChar::Script_Latin};
    bool eastAsian = false;
    forEachScript(locale.nativeLanguageName(), [&](QChar::Script script) {
        scripts.insert(script);
        eastAsian = eastAsian || isEastAsian(script);
    });
    // "日本語" is written in kanji alone, but every Japanese reader reads kana too.
    if (eastAsian || locale.language() == QLocale::Japanese || locale.language() == QLocale::Korean)
        scripts.unite({QChar::Script_Han, QChar::Script_Hiragana, QChar::Script_Katakana, QChar::Script_Hangul,
                       QChar::Script_Bopomofo});
    return scripts;
}

} // namespace

QString displayHost(const QUrl &url, const QLocale &interfaceLocale)
{
    const QString ascii = url.host(QUrl::EncodeUnicode);
    const QString unicode = QUrl::fromAce(ascii.toLatin1());
    const QSet<int> read = readScripts(interfaceLocale);
    for (const QStringView label : QStringView(unicode).split(u'.')) {
        bool foreign = false;
        forEachScript(label, [&](QChar::Script script) { foreign = foreign || !read.contains(script); });
        if (foreign || mixesScripts(label))
            return ascii;
    }
    return unicode;
}

QString displayHost(const QUrl &url)
{
    return displayHost(url, TindrelLocalization::preferredLocale());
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
