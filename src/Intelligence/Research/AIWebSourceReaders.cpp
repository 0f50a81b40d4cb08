#include "Intelligence/Research/AIWebJson.h"
#include "Intelligence/Research/AIWebSearchService.h"

#include "Intelligence/Core/AIText.h"
#include "Platform/OneLineText.h"

#include <QtCore/QXmlStreamReader>

#include <algorithm>

namespace {

// A title is shown as the source's name: on one line, without control or direction characters, by
// the rule every text from outside follows. A title with none of them stays as the service gave it.
QString sourceTitle(const QString &title)
{
    const bool plain = std::none_of(title.begin(), title.end(), [](QChar c) {
        return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format || c.category() == QChar::Separator_Line
            || c.category() == QChar::Separator_Paragraph;
    });
    return plain ? title : OneLineText::cleaned(title);
}

// The three keyed services share one reply shape: items with a title, an address and a text.
QList<AIWebSource> keyedItems(AIWebJson &json, const std::optional<QJsonArray> &items, const char *urlKey,
                              const char *textKey, const QString &provider)
{
    QList<AIWebSource> out;
    if (!items)
        return out;
    struct Item
    {
        std::optional<QString> title, url, text;
    };
    QList<Item> read;
    for (const QJsonValue &value : *items) {
        const std::optional<QJsonObject> item = json.asObject(value);
        if (!item) {
            if (!value.isNull())
                return {};
            continue;
        }
        read.append({json.string(*item, "title"), json.string(*item, urlKey), json.string(*item, textKey)});
    }
    if (!json.ok())
        return {};
    for (const Item &item : read) {
        const QString title = item.title ? sourceTitle(*item.title) : QString();
        if (title.isEmpty() || !item.url || !AIWebSearchService::isSafePublicURL(*item.url))
            continue;
        const QString snippet = AIWebSearchService::cleanSnippet(item.text.value_or(QString()), 360);
        if (snippet.isEmpty())
            continue;
        out.append({title, *item.url, snippet, provider});
    }
    return out;
}

// Wikipedia's rank of a page; a missing one sorts after every ranked page up to 99.
constexpr qint64 unrankedWikipediaPage = 99;

struct DuckDuckGoTopic
{
    std::optional<QString> text, firstURL;
    QList<DuckDuckGoTopic> topics;
};

bool readTopics(AIWebJson &json, const std::optional<QJsonArray> &array, QList<DuckDuckGoTopic> &out)
{
    if (!array)
        return true;
    for (const QJsonValue &value : *array) {
        const std::optional<QJsonObject> o = json.asObject(value);
        if (!o) {
            if (!value.isNull())
                return false;
            continue;
        }
        DuckDuckGoTopic topic{json.string(*o, "Text"), json.string(*o, "FirstURL"), {}};
        if (!readTopics(json, json.array(*o, "Topics"), topic.topics))
            return false;
        out.append(std::move(topic));
    }
    return json.ok();
}

void collectTopics(const QList<DuckDuckGoTopic> &topics, QList<AIWebSource> &out, bool &stop)
{
    for (const DuckDuckGoTopic &topic : topics) {
        if (stop || out.size() > 2) {
            stop = true;
            return;
        }
        const QString text = topic.text.value_or(QString());
        if (!text.isEmpty() && topic.firstURL && AIWebSearchService::isSafePublicURL(*topic.firstURL)) {
            const QStringList parts = text.split(QStringLiteral(" - "));
            const QString name = parts.size() >= 2 ? parts.first() : AIText::graphemePrefix(text, 48);
            out.append({AIWebSearchService::cleanSnippet(name, 80), *topic.firstURL,
                        AIWebSearchService::cleanSnippet(text, 280), QStringLiteral("DuckDuckGo")});
            continue;
        }
        collectTopics(topic.topics, out, stop);
    }
}

} // namespace

QList<AIWebSource> AIWebSearchService::parseGoogleCSEResponse(const QByteArray &body)
{
    AIWebJson json(body);
    if (!json.ok())
        return {};
    const QJsonObject root = json.root();
    return keyedItems(json, json.array(root, "items"), "link", "snippet", QStringLiteral("Google"));
}

QList<AIWebSource> AIWebSearchService::parseTavilyResponse(const QByteArray &body)
{
    AIWebJson json(body);
    if (!json.ok())
        return {};
    const QJsonObject root = json.root();
    return keyedItems(json, json.array(root, "results"), "url", "content", QStringLiteral("Tavily"));
}

QList<AIWebSource> AIWebSearchService::parseBraveResponse(const QByteArray &body)
{
    AIWebJson json(body);
    if (!json.ok())
        return {};
    const std::optional<QJsonObject> web = json.object(json.root(), "web");
    if (!web)
        return {};
    return keyedItems(json, json.array(*web, "results"), "url", "description", QStringLiteral("Brave"));
}

QList<AIWebSource> AIWebSearchService::parseWikipediaResponse(const QByteArray &body, const QString &lang)
{
    AIWebJson json(body);
    if (!json.ok())
        return {};
    const std::optional<QJsonObject> query = json.object(json.root(), "query");
    const std::optional<QJsonObject> pages = query ? json.object(*query, "pages") : std::nullopt;
    if (!pages)
        return {};
    struct Page
    {
        qint64 index;
        std::optional<QString> title, extract, url;
    };
    QList<Page> read;
    for (const QJsonValue &value : *pages) {
        const std::optional<QJsonObject> page = json.asObject(value);
        if (!page)
            return {};
        read.append({json.integer(*page, "index").value_or(unrankedWikipediaPage), json.string(*page, "title"),
                     json.string(*page, "extract"), json.string(*page, "fullurl")});
    }
    if (!json.ok())
        return {};
    std::stable_sort(read.begin(), read.end(), [](const Page &a, const Page &b) { return a.index < b.index; });
    const QString provider = lang == QLatin1String("zh") ? AIText::u("维基百科") : QStringLiteral("Wikipedia");
    QList<AIWebSource> out;
    for (const Page &page : read) {
        const QString title = page.title ? sourceTitle(*page.title) : QString();
        if (title.isEmpty() || !page.url || !isSafePublicURL(*page.url))
            continue;
        const QString snippet = cleanSnippet(page.extract.value_or(QString()), 360);
        if (!snippet.isEmpty())
            out.append({title, *page.url, snippet, provider});
    }
    return out;
}

QString AIWebSearchService::baiduLemmaTerm(const QString &query)
{
    const QString term = query.trimmed();
    if (AIText::graphemeCount(term) <= 18)
        return term;
    const QStringList words = term.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return words.isEmpty() ? term : words.first();
}

QList<AIWebSource> AIWebSearchService::parseBaiduBaikeResponse(const QByteArray &body)
{
    AIWebJson json(body);
    if (!json.ok())
        return {};
    const QJsonObject root = json.root();
    const std::optional<QString> title = json.string(root, "title"), desc = json.string(root, "desc"),
                                 abstract = json.string(root, "abstract"), url = json.string(root, "url");
    const QString name = title ? sourceTitle(*title) : QString();
    if (!json.ok() || name.isEmpty() || !url || !isSafePublicURL(*url))
        return {};
    const QString snippet = cleanSnippet(abstract ? *abstract : desc.value_or(QString()), 360);
    if (snippet.isEmpty())
        return {};
    QString address = *url;
    if (address.startsWith(QLatin1String("http://baike.baidu.com")))
        address.replace(QLatin1String("http://"), QLatin1String("https://"));
    return {{name, address, snippet, AIText::u("百度百科")}};
}

QList<AIWebSource> AIWebSearchService::parseDuckDuckGoResponse(const QByteArray &body)
{
    AIWebJson json(body);
    if (!json.ok())
        return {};
    const QJsonObject root = json.root();
    const std::optional<QString> heading = json.string(root, "Heading"), text = json.string(root, "AbstractText"),
                                 url = json.string(root, "AbstractURL"), source = json.string(root, "AbstractSource");
    QList<DuckDuckGoTopic> topics;
    if (!readTopics(json, json.array(root, "RelatedTopics"), topics) || !json.ok())
        return {};
    QList<AIWebSource> out;
    if (text && !text->isEmpty() && url && isSafePublicURL(*url)) {
        out.append({heading && !heading->isEmpty() ? *heading : QStringLiteral("Reference"), *url, cleanSnippet(*text, 360),
                    source && !source->isEmpty() ? *source : QStringLiteral("DuckDuckGo")});
    }
    bool stop = false;
    collectTopics(topics, out, stop);
    return out;
}

QString AIWebSearchService::reconstructOpenAlexAbstract(const QJsonValue &invertedIndex)
{
    QList<std::pair<qint64, QString>> words;
    const QJsonObject index = invertedIndex.toObject();
    for (auto it = index.begin(); it != index.end(); ++it) {
        for (const QJsonValue &position : it.value().toArray()) {
            const qint64 p = qint64(position.toDouble(-1));
            if (p >= 0 && p < 120)
                words.append({p, it.key()});
        }
    }
    std::stable_sort(words.begin(), words.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList out;
    for (const auto &[position, word] : words)
        out.append(word);
    return out.join(QLatin1Char(' '));
}

QList<AIWebSource> AIWebSearchService::parseOpenAlexResponse(const QByteArray &body)
{
    AIWebJson json(body);
    if (!json.ok())
        return {};
    const std::optional<QJsonArray> results = json.array(json.root(), "results");
    struct Work
    {
        std::optional<QString> name, doi, landing;
        std::optional<qint64> year;
        QJsonValue index;
    };
    QList<Work> read;
    for (const QJsonValue &value : results.value_or(QJsonArray())) {
        const std::optional<QJsonObject> work = json.asObject(value);
        if (!work)
            return {};
        Work w{json.string(*work, "display_name"), json.string(*work, "doi"), std::nullopt,
               json.integer(*work, "publication_year"), QJsonValue()};
        if (const std::optional<QJsonObject> location = json.object(*work, "primary_location"))
            w.landing = json.string(*location, "landing_page_url");
        if (const std::optional<QJsonObject> index = json.object(*work, "abstract_inverted_index")) {
            for (const QJsonValue &positions : *index) {
                for (const QJsonValue &p : json.asArray(positions).value_or(QJsonArray()))
                    if (!p.isDouble() || p.toDouble() != double(qint64(p.toDouble())))
                        return {};
            }
            w.index = *index;
        }
        read.append(std::move(w));
    }
    if (!json.ok())
        return {};
    QList<AIWebSource> out;
    for (const Work &w : read) {
        if (!w.name || w.name->isEmpty())
            continue;
        const QString url = w.landing ? *w.landing : w.doi.value_or(QString());
        if (!isSafePublicURL(url))
            continue;
        const QString suffix = w.year ? QStringLiteral(" (%1)").arg(*w.year) : QString();
        const QString abstract = reconstructOpenAlexAbstract(w.index);
        const QString snippet = abstract.isEmpty() ? *w.name + suffix : cleanSnippet(abstract, 340);
        out.append({cleanSnippet(*w.name, 88) + suffix, url, snippet, QStringLiteral("OpenAlex")});
    }
    return out;
}

QList<AIWebSource> AIWebSearchService::parseRSSResponse(const QByteArray &body, const QString &provider, int limit)
{
    struct Item
    {
        QString title, link, description;
    };
    QList<Item> items;
    bool inItem = false;
    QString currentElement;
    Item current;
    auto append = [&](const QString &text) {
        if (!inItem)
            return;
        if (currentElement == QLatin1String("title"))
            current.title += text;
        else if (currentElement == QLatin1String("link"))
            current.link += text;
        else if (currentElement == QLatin1String("description"))
            current.description += text;
    };
    QXmlStreamReader reader(body);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            currentElement = reader.name().toString().toLower();
            if (currentElement == QLatin1String("item")) {
                inItem = true;
                current = {};
            }
            break;
        case QXmlStreamReader::Characters:
            // A CDATA section whose bytes were not UTF-8 arrives with replacement characters: it adds nothing.
            if (!reader.isCDATA() || !reader.text().contains(QChar(QChar::ReplacementCharacter)))
                append(reader.text().toString());
            break;
        case QXmlStreamReader::EndElement:
            if (reader.name().toString().toLower() == QLatin1String("item")) {
                inItem = false;
                items.append(current);
            }
            currentElement.clear();
            break;
        default:
            break;
        }
    }
    if (reader.hasError())
        return {};
    QList<AIWebSource> out;
    for (qsizetype i = 0; i < items.size() && i < limit; ++i) {
        const QString title = cleanSnippet(items[i].title, 90);
        const QString link = items[i].link.trimmed();
        if (title.isEmpty() || !isSafePublicURL(link))
            continue;
        const QString snippet = cleanSnippet(items[i].description, 340);
        out.append({title, link, snippet.isEmpty() ? title : snippet, provider});
    }
    return out;
}
