#include "Desktop/Window/MacCloseBehavior.h"

#include "Platform/TypedDefaults.h"
#include "Theme/TindrelBilingualText.h"

namespace MacCloseBehaviors {

const QList<MacCloseBehavior> &allCases()
{
    static const QList<MacCloseBehavior> cases{MacCloseBehavior::ask, MacCloseBehavior::background,
                                               MacCloseBehavior::quit};
    return cases;
}

QString rawValue(MacCloseBehavior behavior)
{
    switch (behavior) {
    case MacCloseBehavior::ask: return QStringLiteral("ask");
    case MacCloseBehavior::background: return QStringLiteral("background");
    case MacCloseBehavior::quit: return QStringLiteral("quit");
    }
    return QStringLiteral("ask");
}

MacCloseBehavior fromRawValue(const QString &raw)
{
    for (MacCloseBehavior behavior : allCases()) {
        if (raw == rawValue(behavior))
            return behavior;
    }
    return MacCloseBehavior::ask;
}

QString title(MacCloseBehavior behavior)
{
    switch (behavior) {
    case MacCloseBehavior::ask: return TindrelBilingualText::pick(QStringLiteral("Ask When Closing"), QStringLiteral("关闭时询问"));
    case MacCloseBehavior::background:
        return TindrelBilingualText::pick(QStringLiteral("Keep Running in System Tray"), QStringLiteral("在系统托盘后台运行"));
    case MacCloseBehavior::quit: return TindrelBilingualText::pick(QStringLiteral("Quit App"), QStringLiteral("退出应用"));
    }
    return {};
}

MacCloseBehavior stored(const TypedDefaults &defaults)
{
    return fromRawValue(defaults.text(defaultsKey).valueOr(QStringLiteral("ask")));
}

void store(TypedDefaults &defaults, MacCloseBehavior behavior)
{
    defaults.setText(defaultsKey, rawValue(behavior));
}

} // namespace MacCloseBehaviors
