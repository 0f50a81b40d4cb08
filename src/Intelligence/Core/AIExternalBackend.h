#pragma once

#include "Intelligence/Core/AIProvider.h"

#include <QtCore/QJsonObject>
#include <QtCore/QStringList>
#include <QtCore/QUuid>

#include <optional>

/** The remote services a profile can be made from, in the order pickers show them. */
enum class AIExternalAPIPreset { deepSeek, openAI, qwen, kimi, zhipu, ollama, custom };

namespace AIExternalAPIPresets {
[[nodiscard]] QList<AIExternalAPIPreset> allCases();
[[nodiscard]] QString id(AIExternalAPIPreset preset);
[[nodiscard]] std::optional<AIExternalAPIPreset> fromId(const QString &raw);
[[nodiscard]] QString displayName(AIExternalAPIPreset preset);
[[nodiscard]] QString defaultBaseURL(AIExternalAPIPreset preset);
[[nodiscard]] QString defaultModel(AIExternalAPIPreset preset);
[[nodiscard]] QStringList suggestedModels(AIExternalAPIPreset preset);
[[nodiscard]] AIProviderKind providerKind(AIExternalAPIPreset preset);
[[nodiscard]] bool requiresAPIKey(AIExternalAPIPreset preset);
[[nodiscard]] QString modelTitle(AIExternalAPIPreset preset, const QString &model);
/** The host of the DeepSeek preset's default base URL, which marks the official service. */
[[nodiscard]] QString officialDeepSeekHost();
} // namespace AIExternalAPIPresets

enum class AIExternalThinking { off, low, high, max };

namespace AIExternalThinkingLevels {
[[nodiscard]] QList<AIExternalThinking> allCases();
[[nodiscard]] QString id(AIExternalThinking level);
[[nodiscard]] std::optional<AIExternalThinking> fromId(const QString &raw);
[[nodiscard]] QString title(AIExternalThinking level);
} // namespace AIExternalThinkingLevels

/** One remote back-end as the student configured it; its key lives in the keyring, never here. */
struct AIExternalAPIProfile
{
    QUuid id;
    AIExternalAPIPreset preset = AIExternalAPIPreset::custom;
    QString name;
    QString baseURL;
    QString modelName;
    bool usesProxy = false;
    std::optional<AIExternalThinking> thinking;
    std::optional<qint64> contextWindow;

    /** The model name trimmed, or the preset's default model when that leaves nothing. */
    [[nodiscard]] QString requestModelID() const;
    [[nodiscard]] bool isOfficialDeepSeek() const;
    [[nodiscard]] bool supportsThinking() const;
    [[nodiscard]] AIExternalThinking effectiveThinking() const;
    [[nodiscard]] qint64 knownContextWindow() const;
    /** The keyring account of the profile's key: the id's upper-case text. */
    [[nodiscard]] QString account() const { return id.toString(QUuid::WithoutBraces).toUpper(); }

    [[nodiscard]] QJsonObject toJson() const;
    /** Fails when a required key is missing or mistyped, or a raw value is unknown; the error says which. */
    [[nodiscard]] static Result<AIExternalAPIProfile> fromJson(const QJsonValue &value);
    friend bool operator==(const AIExternalAPIProfile &, const AIExternalAPIProfile &) = default;
};

/** The back-end that answers AI requests. */
struct AIActiveBackend
{
    enum class Kind { localMLX, appleSiriLocal, appleChinaMainland, externalAPI };
    Kind kind = Kind::localMLX;
    QUuid profileID; // only for externalAPI

    static AIActiveBackend localMLX() { return {Kind::localMLX, {}}; }
    static AIActiveBackend appleSiriLocal() { return {Kind::appleSiriLocal, {}}; }
    static AIActiveBackend appleChinaMainland() { return {Kind::appleChinaMainland, {}}; }
    static AIActiveBackend externalAPI(QUuid id) { return {Kind::externalAPI, id}; }

    [[nodiscard]] bool isAppleOnDevice() const { return kind == Kind::appleSiriLocal || kind == Kind::appleChinaMainland; }

    /** `{"localMLX":{}}`, … or `{"externalAPI":{"_0":"<UUID>"}}`. */
    [[nodiscard]] QJsonObject toJson() const;
    /** Exactly one key naming a case; otherwise fails ("Invalid number of keys found, expected one."). */
    [[nodiscard]] static Result<AIActiveBackend> fromJson(const QJsonValue &value);

    friend bool operator==(const AIActiveBackend &a, const AIActiveBackend &b)
    {
        return a.kind == b.kind && (a.kind != Kind::externalAPI || a.profileID == b.profileID);
    }
};
