#include "Intelligence/Chat/AIChatContextModes.h"

const QList<AIChatContextMode> &AIChatContextModes::all()
{
    static const QList<AIChatContextMode> modes{AIChatContextMode::pureChat, AIChatContextMode::automatic,
                                                AIChatContextMode::alwaysTasks};
    return modes;
}

QString AIChatContextModes::rawValue(AIChatContextMode mode)
{
    switch (mode) {
    case AIChatContextMode::pureChat: return QStringLiteral("pureChat");
    case AIChatContextMode::automatic: return QStringLiteral("automatic");
    case AIChatContextMode::alwaysTasks: return QStringLiteral("alwaysTasks");
    }
    return {};
}

std::optional<AIChatContextMode> AIChatContextModes::fromRaw(const QString &raw)
{
    for (AIChatContextMode mode : all())
        if (rawValue(mode) == raw)
            return mode;
    return std::nullopt;
}
