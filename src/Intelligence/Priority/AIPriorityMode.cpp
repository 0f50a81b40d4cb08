#include "Intelligence/Priority/AIPriorityMode.h"

#include "Platform/TypedDefaults.h"

AIPriorityModeSetting::AIPriorityModeSetting(std::shared_ptr<TypedDefaults> defaults, QObject *parent)
    : QObject(parent), m_defaults(std::move(defaults))
{
}

AIPriorityMode AIPriorityModeSetting::read(const TypedDefaults &defaults)
{
    return defaults.text(key).valueOr({}) == QLatin1String("manual") ? AIPriorityMode::manual : AIPriorityMode::automatic;
}

QString AIPriorityModeSetting::rawValue(AIPriorityMode mode)
{
    return mode == AIPriorityMode::manual ? QStringLiteral("manual") : QStringLiteral("automatic");
}

void AIPriorityModeSetting::setMode(AIPriorityMode mode)
{
    const bool same = m_defaults->text(key).valueOr({}) == rawValue(mode);
    m_defaults->setText(key, rawValue(mode));
    if (!same)
        Q_EMIT changed();
}

#include "moc_AIPriorityMode.cpp"
