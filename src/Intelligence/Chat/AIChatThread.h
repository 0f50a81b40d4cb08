#pragma once

#include "Intelligence/Core/AIProvider.h"
#include "Platform/Date.h"

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QUuid>

#include <optional>

/** One saved chat conversation, as "conversations.json" keeps it. */
struct AIChatThread
{
    QUuid id = QUuid::createUuid();
    QList<AIChatMessage> messages;
    Date updatedAt;
    std::optional<QString> customTitle;

    /** The custom title when it has content, else one derived from the messages; nothing when neither gives one. */
    [[nodiscard]] std::optional<QString> title() const;

    /** "customTitle" is left out when absent. */
    [[nodiscard]] QJsonObject toJson() const;
    /** Requires "id", "messages" and "updatedAt"; a message that does not read fails the whole conversation. */
    [[nodiscard]] static std::optional<AIChatThread> fromJson(const QJsonValue &value);

    friend bool operator==(const AIChatThread &, const AIChatThread &) = default;
};
