// The pure rules of the chat-completions client: endpoint, request body, reply and error readers,
// and the reasoning-tag rules that every back-end shares.
#include "Intelligence/Core/OpenAICompatibleClient.h"
#include "Intelligence/Models/DownloadProxyResolver.h"
#include "Models/JsonText.h"
#include "Platform/OneLineText.h"


#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QRegularExpression>

#include <algorithm>

std::optional<QUrl> OpenAICompatibleClient::endpointURL(const QString &baseURL)
{
    const QString trimmed = baseURL.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("https") && scheme != QLatin1String("http"))
        return std::nullopt;
    if (url.host().isEmpty())
        return std::nullopt;
    QString path = url.path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    if (path.isEmpty())
        path = QStringLiteral("/v1/chat/completions");
    else if (!path.endsWith(QLatin1String("/chat/completions")))
        path += QLatin1String("/chat/completions");
    url.setPath(path);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

bool OpenAICompatibleClient::isOpenAIReasoningModel(const QString &model)
{
    const QString m = model.trimmed().toLower();
    return m.startsWith(QLatin1String("o1")) || m.startsWith(QLatin1String("o3")) || m.startsWith(QLatin1String("o4"))
        || m.startsWith(QLatin1String("gpt-5"));
}

QJsonObject OpenAICompatibleClient::requestBody(const AIRequest &request, const QString &modelName,
                                                AIProviderKind providerKind, std::optional<AIExternalAPIPreset> preset,
                                                bool officialDeepSeek, AIExternalThinking thinking)
{
    QJsonArray messages;
    messages.append(QJsonObject{{QStringLiteral("role"), QStringLiteral("system")},
                                {QStringLiteral("content"), request.systemPrompt}});
    for (const AIChatMessage &m : request.history)
        messages.append(QJsonObject{
            {QStringLiteral("role"),
             m.role == AIChatMessage::Role::assistant ? QStringLiteral("assistant") : QStringLiteral("user")},
            {QStringLiteral("content"), m.text}});
    messages.append(QJsonObject{{QStringLiteral("role"), QStringLiteral("user")}, {QStringLiteral("content"), request.input}});

    QJsonObject body{{QStringLiteral("model"), modelName},
                     {QStringLiteral("messages"), messages},
                     {QStringLiteral("stream"), bool(request.onPartial)}};

    const QString m = modelName.trimmed().toLower();
    const bool reasoningModel = providerKind == AIProviderKind::openAI && isOpenAIReasoningModel(m);
    const AIExternalThinking level = request.sampling == AISamplingProfile::conversational && !request.requiresJSONObject
        ? thinking
        : AIExternalThinking::off;
    const bool on = level != AIExternalThinking::off;

    qint64 extra = 0;
    switch (level) {
    case AIExternalThinking::off:
        break;
    case AIExternalThinking::low:
        extra = 1024;
        break;
    case AIExternalThinking::high:
        extra = 4096;
        break;
    case AIExternalThinking::max:
        extra = 8192;
        break;
    }
    qint64 cap = request.maximumOutputTokens + extra;
    if (cap >= 16384)
        cap = 16384;
    if (cap < 16)
        cap = 16;
    if (m == QLatin1String("deepseek-chat"))
        cap = std::min<qint64>(cap, 8192);
    else if (m.contains(QLatin1String("-8k")))
        cap = std::min<qint64>(cap, 4096);
    body.insert(reasoningModel ? QStringLiteral("max_completion_tokens") : QStringLiteral("max_tokens"), cap);

    auto effort = [&](bool withMax) {
        switch (level) {
        case AIExternalThinking::low:
            return QStringLiteral("low");
        case AIExternalThinking::max:
            return withMax ? QStringLiteral("max") : QStringLiteral("high");
        default:
            return QStringLiteral("high");
        }
    };
    const QJsonObject enabled{{QStringLiteral("type"), QStringLiteral("enabled")}};

    bool temperature = false;
    if (officialDeepSeek) {
        body.insert(QStringLiteral("thinking"),
                    on ? enabled : QJsonObject{{QStringLiteral("type"), QStringLiteral("disabled")}});
        if (on)
            body.insert(QStringLiteral("reasoning_effort"), effort(true));
        if (request.requiresJSONObject)
            body.insert(QStringLiteral("response_format"), QJsonObject{{QStringLiteral("type"), QStringLiteral("json_object")}});
        temperature = !on;
    } else if (providerKind != AIProviderKind::qwen) {
        if (reasoningModel) {
            if (on)
                body.insert(QStringLiteral("reasoning_effort"), effort(false));
        } else if (preset == AIExternalAPIPreset::ollama) {
            if (on)
                body.insert(QStringLiteral("think"), true);
            temperature = !on;
        } else if (providerKind == AIProviderKind::zai || providerKind == AIProviderKind::kimi) {
            if (on)
                body.insert(QStringLiteral("thinking"), enabled);
            temperature = !on;
        } else {
            temperature = !on;
        }
    } else if (on) {
        body.insert(QStringLiteral("enable_thinking"), true);
        if (level == AIExternalThinking::low)
            body.insert(QStringLiteral("thinking_budget"), 1024);
        else if (level == AIExternalThinking::high)
            body.insert(QStringLiteral("thinking_budget"), 4096);
    } else {
        if (!m.startsWith(QLatin1String("qwq")))
            body.insert(QStringLiteral("enable_thinking"), false);
        temperature = true;
    }
    if (temperature)
        body.insert(QStringLiteral("temperature"), request.sampling == AISamplingProfile::greedy ? 0.0 : 0.55);
    return body;
}

QSet<QString> OpenAICompatibleClient::domesticDirectHosts()
{
    QSet<QString> hosts{QStringLiteral("127.0.0.1"), QStringLiteral("localhost"), QStringLiteral("::1"),
                        QStringLiteral("ark.cn-beijing.volces.com"), QStringLiteral("api.siliconflow.cn")};
    for (AIExternalAPIPreset p : {AIExternalAPIPreset::deepSeek, AIExternalAPIPreset::qwen, AIExternalAPIPreset::kimi,
                                  AIExternalAPIPreset::zhipu})
        hosts.insert(QUrl(AIExternalAPIPresets::defaultBaseURL(p)).host().toLower());
    return hosts;
}

bool OpenAICompatibleClient::shouldRouteThroughProxy(const QUrl &url, bool profileUsesProxy)
{
    if (!profileUsesProxy)
        return false;
    const QString host = url.host().toLower();
    if (host.isEmpty())
        return false;
    if (domesticDirectHosts().contains(host))
        return false;
    return !host.endsWith(QLatin1String(".local"));
}

bool OpenAICompatibleClient::isLoopbackHost(const QString &host)
{
    return DownloadProxyResolver::isLoopbackHost(host);
}

namespace {
bool readObject(const QJsonObject &o, const char *key, std::optional<QJsonObject> &out)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull())
        return true;
    if (!v.isObject())
        return false;
    out = v.toObject();
    return true;
}

struct Message
{
    std::optional<QString> content, reasoningContent, reasoning;
};

bool readMessage(const std::optional<QJsonObject> &o, std::optional<Message> &out)
{
    if (!o)
        return true;
    Message m;
    if (!JsonText::optionalText(*o, "content", m.content) || !JsonText::optionalText(*o, "reasoning_content", m.reasoningContent)
        || !JsonText::optionalText(*o, "reasoning", m.reasoning))
        return false;
    out = m;
    return true;
}

struct ChoiceDoc
{
    std::optional<Message> delta, message;
    std::optional<QString> finish;
};

bool readChoices(const QJsonObject &o, std::optional<QList<ChoiceDoc>> &out)
{
    const QJsonValue v = o.value(QLatin1String("choices"));
    if (v.isUndefined() || v.isNull())
        return true;
    if (!v.isArray())
        return false;
    QList<ChoiceDoc> list;
    for (const QJsonValue &item : v.toArray()) {
        if (!item.isObject())
            return false;
        const QJsonObject c = item.toObject();
        ChoiceDoc doc;
        std::optional<QJsonObject> delta, message;
        if (!readObject(c, "delta", delta) || !readObject(c, "message", message) || !readMessage(delta, doc.delta)
            || !readMessage(message, doc.message) || !JsonText::optionalText(c, "finish_reason", doc.finish))
            return false;
        list.append(doc);
    }
    out = list;
    return true;
}

std::optional<QJsonObject> decodeObject(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}

QString firstCharacters(const QString &text, qsizetype count)
{
    // Characters as a reader counts them: a surrogate pair is never cut in half.
    qsizetype end = 0, n = 0;
    while (end < text.size() && n < count) {
        end += (text[end].isHighSurrogate() && end + 1 < text.size()) ? 2 : 1;
        ++n;
    }
    return text.left(end);
}

// A service's own words reach the screen and the log: without control or direction characters,
// by the rule every text from outside follows.
QString serviceText(const QString &text)
{
    return OneLineText::cleaned(firstCharacters(text, 220));
}

const QString &spacesAndTabs()
{
    static const QString set = QStringLiteral(" \t");
    return set;
}

QString trimSpacesAndTabs(const QString &text)
{
    qsizetype start = 0, end = text.size();
    while (start < end && spacesAndTabs().contains(text[start]))
        ++start;
    while (end > start && spacesAndTabs().contains(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}
} // namespace

std::optional<OpenAICompatibleClient::SSELineResult> OpenAICompatibleClient::parseSSELine(const QString &line)
{
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    QString payload;
    if (trimmed.startsWith(QLatin1String("data:")))
        payload = trimSpacesAndTabs(trimmed.mid(5));
    else if (trimmed.startsWith(QLatin1Char('{')))
        payload = trimmed;
    else
        return std::nullopt;
    if (payload.isEmpty())
        return std::nullopt;
    if (payload == QLatin1String("[DONE]"))
        return SSELineResult{SSELineResult::Kind::done, {}, {}, {}, {}};
    const auto object = decodeObject(payload.toUtf8());
    if (!object)
        return std::nullopt;
    std::optional<QJsonObject> error;
    std::optional<QString> errorMessage;
    std::optional<QList<ChoiceDoc>> choices;
    if (!readObject(*object, "error", error) || (error && !JsonText::optionalText(*error, "message", errorMessage))
        || !readChoices(*object, choices))
        return std::nullopt;
    if (errorMessage && !errorMessage->isEmpty())
        return SSELineResult{SSELineResult::Kind::error, serviceText(*errorMessage), {}, {}, {}};
    if (!choices || choices->isEmpty())
        return std::nullopt;
    const ChoiceDoc &c = choices->first();
    SSELineResult result{SSELineResult::Kind::choice, {}, {}, {}, c.finish};
    if (c.delta && c.delta->content)
        result.content = c.delta->content;
    else if (c.message)
        result.content = c.message->content;
    for (const std::optional<QString> *candidate :
         {c.delta ? &c.delta->reasoningContent : nullptr, c.delta ? &c.delta->reasoning : nullptr,
          c.message ? &c.message->reasoningContent : nullptr, c.message ? &c.message->reasoning : nullptr}) {
        if (candidate && *candidate) {
            result.reasoning = *candidate;
            break;
        }
    }
    return result;
}

std::optional<OpenAICompatibleClient::Choice> OpenAICompatibleClient::parseNonStreamChoice(const QByteArray &body)
{
    const auto object = decodeObject(body);
    if (!object)
        return std::nullopt;
    std::optional<QList<ChoiceDoc>> choices;
    if (!readChoices(*object, choices) || !choices || choices->isEmpty())
        return std::nullopt;
    const ChoiceDoc &c = choices->first();
    if (!c.message)
        return Choice{std::nullopt, std::nullopt, c.finish};
    return Choice{c.message->content, c.message->reasoningContent ? c.message->reasoningContent : c.message->reasoning,
                  c.finish};
}

QString OpenAICompatibleClient::parseErrorMessage(const QByteArray &body)
{
    if (const auto object = decodeObject(body)) {
        std::optional<QJsonObject> inner;
        std::optional<QString> innerMessage, topMessage;
        if (readObject(*object, "error", inner) && (!inner || JsonText::optionalText(*inner, "message", innerMessage))
            && JsonText::optionalText(*object, "message", topMessage)) {
            if (innerMessage && !innerMessage->isEmpty())
                return serviceText(*innerMessage);
            if (topMessage && !topMessage->isEmpty())
                return serviceText(*topMessage);
        }
    }
    const QString head = OneLineText::cleaned(QString::fromUtf8(body.left(220)));
    return head.isEmpty() ? QStringLiteral("Request failed") : head;
}

QString OpenAICompatibleClient::stripReasoningTags(const QString &text, bool trimPartialPrefix)
{
    static const QRegularExpression sections[] = {
        QRegularExpression(QStringLiteral("<think\\b[^>]*>[\\s\\S]*?</think>"),
                           QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption),
        QRegularExpression(QStringLiteral("<thought\\b[^>]*>[\\s\\S]*?</thought>"),
                           QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption),
    };
    QString out = text;
    const char *tags[] = {"think", "thought"};
    for (int i = 0; i < 2; ++i) {
        if (sections[i].isValid())
            out.remove(sections[i]);
        const qsizetype open = out.indexOf(QLatin1Char('<') + QLatin1String(tags[i]), 0, Qt::CaseInsensitive);
        if (open >= 0)
            out.truncate(open);
    }
    if (trimPartialPrefix) {
        const qsizetype last = out.lastIndexOf(QLatin1Char('<'));
        if (last >= 0) {
            const QString tail = out.mid(last).toLower();
            for (const char *tag : {"<think", "</think", "<thought", "</thought"}) {
                if (QLatin1String(tag).startsWith(tail)) {
                    out.truncate(last);
                    break;
                }
            }
        }
    }
    return out.trimmed();
}

std::optional<QString> OpenAICompatibleClient::extractInlineReasoning(const QString &text)
{
    for (const char *tag : {"think", "thought"}) {
        const QString open = QStringLiteral("<%1>").arg(QLatin1String(tag));
        const qsizetype at = text.indexOf(open, 0, Qt::CaseInsensitive);
        if (at < 0)
            continue;
        QString after = text.mid(at + open.size());
        const qsizetype close = after.indexOf(QStringLiteral("</%1>").arg(QLatin1String(tag)), 0, Qt::CaseInsensitive);
        if (close >= 0)
            after.truncate(close);
        after = after.trimmed();
        if (!after.isEmpty())
            return after;
    }
    return std::nullopt;
}
