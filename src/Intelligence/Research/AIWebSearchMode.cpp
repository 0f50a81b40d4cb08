#include "Intelligence/Research/AIWebSearchMode.h"

#include "Intelligence/Core/AIText.h"

const QList<AIWebSearchMode> &AIWebSearchModes::all()
{
    static const QList<AIWebSearchMode> modes{AIWebSearchMode::off, AIWebSearchMode::automatic, AIWebSearchMode::always};
    return modes;
}

QString AIWebSearchModes::rawValue(AIWebSearchMode mode)
{
    switch (mode) {
    case AIWebSearchMode::off: return QStringLiteral("off");
    case AIWebSearchMode::automatic: return QStringLiteral("automatic");
    case AIWebSearchMode::always: return QStringLiteral("always");
    }
    return {};
}

std::optional<AIWebSearchMode> AIWebSearchModes::fromRaw(const QString &raw)
{
    for (AIWebSearchMode mode : all())
        if (rawValue(mode) == raw)
            return mode;
    return std::nullopt;
}

AIWebSearchMode AIWebSearchModes::fromStored(const QString &raw)
{
    return fromRaw(raw).value_or(AIWebSearchMode::automatic);
}

QString AIWebSearchModes::title(AIWebSearchMode mode)
{
    switch (mode) {
    case AIWebSearchMode::off: return AIText::pick("Off", "关闭联网");
    case AIWebSearchMode::automatic: return AIText::pick("Auto Search", "智能联网");
    case AIWebSearchMode::always: return AIText::pick("Always Search", "始终联网");
    }
    return {};
}

QString AIWebSearchModes::subtitle(AIWebSearchMode mode)
{
    switch (mode) {
    case AIWebSearchMode::off:
        return AIText::pick("Only use /web to trigger search manually.", "默认不联网，仅输入 /web 时单次检索。");
    case AIWebSearchMode::automatic:
        return AIText::pick("Model decides if live web info is needed and picks keywords.",
                            "由模型自主判断是否需要联网，并自动提炼搜索关键词。");
    case AIWebSearchMode::always:
        return AIText::pick("Search public study sources on every message.", "每次提问都检索公开参考资料。");
    }
    return {};
}
